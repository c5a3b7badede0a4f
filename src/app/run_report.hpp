#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/run_report_stats.hpp"

namespace qw {
class Engine;
}

namespace qw::app {

struct FrameCosts {
    double updateMicrosSum = 0;
    double updateMicrosMax = 0;
    std::int64_t frames = 0;
    std::uint64_t allocsSecondHalf = 0;
    std::int64_t framesSecondHalf = 0;
    CostHistogram updateMicros;      // every frame, for the 99th percentile
    IntervalStats frameIntervalsMs;  // wall clock, windowed runs after their first second
    // Wall clock, windowed: the longest of the frame intervals that follow a scene change.
    double sceneChangeFrameMsMax = 0;
    double launchMillis = 0;  // process start to the end of the first frame
};

// The one JSON line of --report: the run's results read from the game's registered state.
nlohmann::json BuildRunReport(Engine& engine, const FrameCosts& costs);

}  // namespace qw::app
