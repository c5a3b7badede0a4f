// The run's first hop from where the bunny stands: no start piece may touch it on the way up.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/toggle.hpp"
#include "run/run_scene.hpp"

namespace run_test {
namespace {

class StartClearance : public RunScene {
  protected:
    scr_player& Bunny() { return *scr_player::instance(); }
    float BunnyY() { return At("bunny").transform().position().y; }

    // Closes the market and waits for play to begin, the bunny still on the ground.
    void StartPlay() {
        Frames(2);
        Get<qw::Toggle>("Canvas/tgl_market").SetIsOn(false);
        for (int i = 0; i < 60 && scr_sceneManager::gameMode != mode::ingame; ++i) Frames(1);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
    }
};

TEST_F(StartClearance, TheFirstHopStraightUpCountsNoLanding) {
    StartPlay();
    for (int i = 0; i < 30 && BunnyY() < 1.0f; ++i) Frames(1);
    ASSERT_GE(BunnyY(), 1.0f) << "the bunny hops";
    // Without steering, until the hop ends in a landing.
    const int before = Bunny().landings;
    float top = BunnyY();
    for (int i = 0; i < 90 && Bunny().landings == before; ++i) {
        Frames(1);
        if (Bunny().landings == before) top = std::max(top, BunnyY());
    }
    ASSERT_EQ(Bunny().landings, before + 1);
    ASSERT_LT(top, 9.4f) << "the hop stays below the second start piece";
    EXPECT_LT(BunnyY(), 1.0f) << "a hop that never rose above a platform lands back where it began";
}

TEST_F(StartClearance, TheBunnyStandsStillInTheMarketOpenedInMidAir) {
    StartPlay();
    // Rising, in the band of heights where the second start piece sits.
    for (int i = 0; i < 90 && BunnyY() < 7.0f; ++i) Frames(1);
    ASSERT_GE(BunnyY(), 7.0f);
    ASSERT_LT(BunnyY(), 9.0f);
    Get<qw::Toggle>("Canvas/tgl_market").SetIsOn(true);
    Frames(1);
    ASSERT_EQ(scr_sceneManager::gameMode, mode::market);
    const qw::Vector3 held = At("bunny").transform().position();
    Frames(30);
    const qw::Vector3 now = At("bunny").transform().position();
    EXPECT_FLOAT_EQ(now.x, held.x);
    EXPECT_FLOAT_EQ(now.y, held.y) << "nothing pushes the bunny while the market is open";
}

}  // namespace
}  // namespace run_test
