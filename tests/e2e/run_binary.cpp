/*
 * Runs commands through the shell and collects what they print. RunBinary only puts the quoted
 * game path in front and leaves the work to RunCommand.
 */
#include "e2e/run_binary.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include "support/build_paths.hpp"

namespace qw::test {

BinaryRun RunBinary(const std::string& args) {
    return RunCommand(std::string("'") + QW_BINARY + "' " + args);
}

BinaryRun RunCommand(const std::string& shellCommand) {
    BinaryRun run;
    // An empty stdin keeps the command from waiting for input.
    const std::string command = shellCommand + " 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // Without a normal exit there is no exit code, so -1 stands for it, as when popen fails.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

nlohmann::json LastJsonLine(const std::string& output) {
    std::istringstream in(output);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') last = line;
    // With no matching line, last is empty and parse throws.
    return nlohmann::json::parse(last);
}

}  // namespace qw::test
