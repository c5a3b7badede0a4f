#pragma once
// How long the process has been running, for the report's launch figure. The clock starts with
// the program's own static initialisation, ahead of everything else it builds; the dynamic
// loader's few milliseconds before that are only seen from outside (bench/launch_bench).
namespace qw::app {

double MillisSinceLaunch();

}  // namespace qw::app
