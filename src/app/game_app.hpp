#pragma once
#include <cstdint>
#include <functional>

#include "app/command_line.hpp"

namespace qw::app {

// Counts heap allocations; the binary replaces operator new and hands its counter in.
using AllocationCounter = std::uint64_t (*)();

// Runs the game as the options say; returns the process exit status
// (0 fine, 2 bad command line or script, 3 broken scene or config).
int RunGame(const Options& options, AllocationCounter allocations);

}  // namespace qw::app
