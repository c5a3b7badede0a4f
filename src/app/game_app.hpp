#pragma once
#include <functional>

#include "app/allocation_count.hpp"
#include "app/command_line.hpp"

namespace qw::app {

// Runs the game as the options say; returns the process exit status
// (0 fine, 2 bad command line or script, 3 broken scene or config).
int RunGame(const Options& options, AllocationCounter allocations);

}  // namespace qw::app
