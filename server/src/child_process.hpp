#pragma once
// One helper process, started without a shell from a fixed argument list, limited in memory, CPU
// and wall-clock time, and with its output bounded. The server checks each run in one of these.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qw::server {

struct ChildLimits {
    double wallSeconds = 10;              // killed when it runs longer
    std::uint64_t memoryBytes = 0;        // its address space (RLIMIT_AS); 0: no limit
    std::size_t outputBytes = 64 * 1024;  // stdout past this kills it; stderr past it is dropped
};

struct ChildResult {
    enum class End { Exited, Signalled, TimedOut, OutputTooLong, NotStarted };
    End end = End::NotStarted;
    int status = 0;  // the exit status, or the signal
    std::string out;
    std::string err;  // its first outputBytes
};

// argv[0] is the program's path; env is the whole environment it gets. Thread-safe.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const ChildLimits& limits);

}  // namespace qw::server
