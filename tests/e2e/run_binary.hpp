#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace qw::test {

struct BinaryRun {
    int status = -1;     // exit status
    std::string output;  // stdout and stderr together
};

// Runs the built game binary with these arguments (a shell fragment) and waits for it.
BinaryRun RunBinary(const std::string& args);
// Runs a shell command line the same way.
BinaryRun RunCommand(const std::string& shellCommand);

// The last line of the output that is a JSON object (the --report line).
nlohmann::json LastJsonLine(const std::string& output);

}  // namespace qw::test
