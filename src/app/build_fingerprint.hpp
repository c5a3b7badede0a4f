#pragma once
#include "app/command_line.hpp"
#include "replay/run_file.hpp"

namespace qw::app {

// What this build plays with, for the run files it writes and reads: its version, the hash of its
// play assets and of the code that plays.
replay::BuildFingerprint ThisBuild(const Options& options);

}  // namespace qw::app
