// The endless climb from outside: the built game, headless, with the autoplay bot.
#include <gtest/gtest.h>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

TEST(ChainClimbRun, AutoplayClimbsFarWithoutAllocatingInPlay) {
    const TempDir dir;
    const auto run = RunBinary("--headless --data-dir '" + dir.path().string() +
                               "' --scene sc_inGame --autoplay --seed 3 --frames 12000 --report");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto r = LastJsonLine(run.output);
    EXPECT_GT(r["score"].get<int>(), 400);
    EXPECT_EQ(r["allocs_per_frame"].get<double>(), 0.0);
    EXPECT_EQ(run.output.find("every platform of the pool is in use"), std::string::npos);
}

// The first minute is where creatures, pickups and their effects first wake: each run's second
// half must already take everything from what the scene made ready.
TEST(ChainClimbRun, TheFirstMinuteOfPlayAllocatesNothingWhateverTheSeed) {
    for (const char* seed : {"1", "2", "4", "7"}) {
        SCOPED_TRACE(seed);
        const TempDir dir;
        const auto run =
            RunBinary("--headless --data-dir '" + dir.path().string() +
                      "' --scene sc_inGame --autoplay --seed " + seed + " --frames 1800 --report");
        ASSERT_EQ(run.status, 0) << run.output;
        const auto r = LastJsonLine(run.output);
        EXPECT_GT(r["carrotsCollected"].get<int>(), 0);
        EXPECT_EQ(r["allocs_per_frame"].get<double>(), 0.0);
    }
}

}  // namespace
}  // namespace qw::test
