#include "app/launch_clock.hpp"

#include <chrono>

namespace qw::app {

namespace {
// First in the initialisation order, so the figure covers the other static constructors too.
__attribute__((init_priority(101))) const std::chrono::steady_clock::time_point kLaunched =
    std::chrono::steady_clock::now();
}  // namespace

double MillisSinceLaunch() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count();
}

}  // namespace qw::app
