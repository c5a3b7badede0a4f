#pragma once
#include <string>

namespace qw::test {

struct BinaryRun {
    int status = -1;     // exit status
    std::string output;  // stdout and stderr together
};

// Runs the built game binary with these arguments (a shell fragment) and waits for it.
BinaryRun RunBinary(const std::string& args);

}  // namespace qw::test
