/*
 * Forks and execs the program, then polls it until it exits, reading /proc between polls. Standard
 * output goes to an unlinked temporary file that is read back only after the child has been
 * reaped, so a talkative child can't stall on a full pipe. CPU use is the difference between the
 * first and last good sample, which is why both CPU time and clock time are kept for each.
 */
#include "table/child_process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qw::bench {

namespace {

using Clock = std::chrono::steady_clock;

// "RssAnon:  12345 kB" and "VmRSS: ..." of /proc/PID/status, in MB; false once the process is gone.
bool ReadMemory(pid_t pid, double& anonMb, double& rssMb) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    if (!in) return false;
    std::string key;
    double kb = 0;
    bool anon = false, rss = false;
    while (in >> key) {
        if (key == "RssAnon:" && in >> kb)
            anonMb = kb / 1024, anon = true;
        else if (key == "VmRSS:" && in >> kb)
            rssMb = kb / 1024, rss = true;
        // Drops the rest of the line, so that units and other values are never taken for keys.
        in.ignore(1 << 20, '\n');
    }
    // A process that has exited but is not yet reaped still has a status file, but without these
    // memory lines, so both must have been seen.
    return anon && rss;
}

// utime + stime of /proc/PID/stat in seconds; negative once the process is gone.
double ReadCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // Searching from the right also copes with a ")" inside the name.
    const auto close = line.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) return -1;
    // Skips the bracket and the blank after it: "42 (my app) S 1" leaves "S 1", which starts at
    // field 3.
    std::istringstream fields(line.substr(close + 2));
    std::string f;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int i = 3; i < 14 && fields >> f; ++i) {
    }
    long long utime = 0, stime = 0;
    if (!(fields >> utime >> stime)) return -1;
    // The kernel counts in clock ticks: 250 ticks at 100 per second are 2.5 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildRun run;
    char outName[] = "/tmp/qw_bench_out_XXXXXX";
    const int outFd = mkstemp(outName);
    if (outFd < 0 || argv.empty()) return run;
    // The open descriptor keeps the data alive, and the file disappears by itself once the last
    // descriptor closes.
    unlink(outName);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        // putenv keeps the pointer instead of copying; the strings stay valid in the child's copy
        // of memory until exec.
        for (const std::string& e : options.env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and 127 becomes the reported status.
        _exit(127);
    }
    if (pid < 0) {
        close(outFd);
        return run;
    }

    bool warm = false;
    double cpuAtWarm = 0, cpuLast = 0;
    Clock::time_point warmAt{}, lastAt{};
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const auto now = Clock::now();
        const double since = std::chrono::duration<double>(now - start).count();
        if (!options.watchFile.empty() && run.fileSeconds < 0) {
            std::error_code ec;
            // On error file_size returns the largest value, which is also above 0, so ec must be
            // checked as well.
            if (std::filesystem::file_size(options.watchFile, ec) > 0 && !ec) run.fileSeconds = since;
        }
        if (since >= options.warmUpSeconds) {
            double anon = 0, rss = 0;
            const double cpu = ReadCpuSeconds(pid);
            // A sample counts only when memory and CPU were both read; one taken as the child
            // exits is dropped.
            if (ReadMemory(pid, anon, rss) && cpu >= 0) {
                if (anon > run.peakAnonMb) run.peakAnonMb = anon;
                if (rss > run.peakRssMb) run.peakRssMb = rss;
                if (!warm) warm = true, cpuAtWarm = cpu, warmAt = now;
                cpuLast = cpu, lastAt = now;
            }
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(options.sampleSeconds));
    }
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const double span = std::chrono::duration<double>(lastAt - warmAt).count();
    // From 1.5 to 4.5 CPU seconds over 2 s gives 1.5 cores. With fewer than two samples the span
    // is 0 and so is the share.
    run.cpuShare = warm && span > 0 ? (cpuLast - cpuAtWarm) / span : 0;

    // The child wrote through a duplicate of this descriptor, which shares its offset, so reading
    // must first go back to the start.
    lseek(outFd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(outFd);
    return run;
}

}  // namespace qw::bench
