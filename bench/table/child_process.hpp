#pragma once
// Runs a program as a child process and watches it from outside through /proc while it runs: its
// peak resident memory (anonymous and total) and its CPU time over the wall time, both taken after a
// warm-up, and what it printed.
#include <string>
#include <vector>

namespace qw::bench {

struct ChildRun {
    int status = -1;          // exit status; -1 when it did not exit normally
    double wallSeconds = 0;   // exec to exit
    double peakAnonMb = 0;    // RssAnon, after the warm-up
    double peakRssMb = 0;     // VmRSS, after the warm-up
    double cpuShare = 0;      // CPU seconds per wall second after the warm-up (1 = one core)
    double fileSeconds = -1;  // exec to the watched file's first bytes; -1 when it never came
    std::string output;       // standard output
};

struct ChildOptions {
    std::vector<std::string> env;  // NAME=value added to this process's environment
    double warmUpSeconds = 2;      // memory and CPU are read after this much wall time
    double sampleSeconds = 0.05;
    std::string watchFile;  // a file the child writes, timed from exec
};

ChildRun RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

}  // namespace qw::bench
