/*
 * Drives the water by placing a motionless bunny at chosen distances above its surface and
 * stepping one frame at a time. The distance decides how the view widens or tightens and when a
 * close call is armed, kept and counted, while the bunny's height decides whether the water rises
 * at all. The game mode gates all of this: out of play the water still follows the camera
 * sideways, but the rest stops.
 */
#include "run/scr_ctrlWater.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "climb_reports_fixture.hpp"
#include "platform/render/camera.hpp"
#include "services/ServiceIds.hpp"

namespace run_test {
namespace {

// The water with its surface 1 unit below its pivot, a camera and a bunny that holds still where
// the test puts it.
class RisingWater : public ChainWorld {
  protected:
    void SetUp() override {
        scr_sceneManager::gameMode = mode::ingame;
        qw::GameObject& cam = world.CreateObject("camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({3, 0, -10});
        camera = cam.AddComponent<qw::Camera>();
        camera->orthographicSize = 29;
        gauge = &Add<scr_speedometer>("speedometer");
        bunny = &SpawnBunny({0, 300, 0});
        // Switched off so that the bunny does not move by itself; its hopState and position can
        // still be set from outside, which is what HoldAt does.
        bunny->SetEnabled(false);
        qw::GameObject& w = world.CreateObject("water");
        w.transform().SetPosition({0, 200, 0});  // above 60 m, where the water rises
        surface = &world.CreateObject("waterSurface", &w);
        surface->transform().SetLocalPosition({0, -1, 0});
        water = w.AddComponent<scr_ctrlWater>();
        water->surface = surface;
        Frames(1);
    }
    // The bunny `d` units above the surface, measured at the next physics step.
    void HoldAt(float d, playerState state = playerState::falling) {
        bunny->hopState = state;
        // Measured from the surface, not the pivot: with the water at 200 the surface is at 199,
        // so a distance of 3 puts the bunny at 202.
        bunny->transform().SetPosition({0, surface->transform().position().y + d, 0});
        Frames(1);
    }
    float waterY() const { return water->transform().position().y; }

    qw::Camera* camera = nullptr;
    scr_speedometer* gauge = nullptr;
    scr_player* bunny = nullptr;
    qw::GameObject* surface = nullptr;
    scr_ctrlWater* water = nullptr;
};

TEST_F(RisingWater, StaysLevelUpToSixtyMetres) {
    water->transform().SetPosition({0, 59, 0});
    bunny->transform().SetPosition({0, 60, 0});
    Frames(3);
    EXPECT_EQ(waterY(), 59);
    EXPECT_EQ(water->transform().position(), (qw::Vector3{3, 59, -2})) << "it follows the camera sideways";
    // The limit belongs to the dry side: at exactly 60 the water stays at 59, and a hundredth more
    // starts it rising.
    bunny->transform().SetPosition({0, 60.01f, 0});
    Frames(1);
    EXPECT_GT(waterY(), 59);
}

TEST_F(RisingWater, RisesTwoUnitsPerSecondFasterPerSpeedLevel) {
    HoldAt(81);
    Frames(1);
    const float y0 = waterY();
    Frames(1);
    const float slow = waterY() - y0;
    gauge->speedLvl = 10;
    const float y1 = waterY();
    Frames(1);
    const float fast = waterY() - y1;
    // Level 10 adds 20 units per second, or 20 / 30 = 0.67 in one frame. Subtracting the slow rise
    // cancels the part that does not depend on the level.
    EXPECT_NEAR(fast - slow, 20.0f / 30, 0.01f);
}

TEST_F(RisingWater, TheViewWidensFarAboveAndTightensCloseToTheWater) {
    const float start = camera->orthographicSize;
    HoldAt(150);
    // HoldAt runs one frame itself, so 29 more make 30, one second, in which the view widens by 1.
    // The same second close to the water takes that 1 back.
    Frames(29);
    EXPECT_NEAR(camera->orthographicSize - start, 1, 0.01f);
    HoldAt(3, playerState::hopping);
    Frames(29);
    EXPECT_NEAR(camera->orthographicSize - start, 0, 0.01f);
}

TEST_F(RisingWater, CloseCallsOneToSixReportTheFiveAndThenNothing) {
    SignedInReports reports(world);
    for (int i = 0; i < 6; ++i) {
        HoldAt(3);   // falling within 5: armed
        HoldAt(7);   // the 5-to-10 band keeps it armed
        HoldAt(15);  // got away: counted
    }
    EXPECT_EQ(water->closeCalls, 6);
    using S = ServiceIds;
    // The whole list is compared in order, so a sixth report or a repeated one would fail.
    EXPECT_EQ(reports.Unlocks(),
              (std::vector<std::string>{S::achievement_close_call, S::achievement_close_call_2x,
                                        S::achievement_close_call_3x, S::achievement_close_call_4x,
                                        S::achievement_highlander}));
}

TEST_F(RisingWater, OnlyAFallingBunnyArmsACloseCall) {
    HoldAt(3, playerState::hopping);
    // Getting away at 15 counts nothing here, because a bunny that is hopping at 3 has not armed
    // the call.
    HoldAt(15);
    EXPECT_EQ(water->closeCalls, 0);
}

TEST_F(RisingWater, AnyFrameOutOfPlayDisarmsIt) {
    HoldAt(3);
    EXPECT_TRUE(water->closeCallFlag);
    scr_sceneManager::gameMode = mode::market;
    water->transform().SetPosition({-20, 10, 4});
    const float size = camera->orthographicSize;
    // In play this distance would count the armed call. In the market the frame clears the flag
    // instead, so the same distance after play resumes has nothing left to count.
    HoldAt(15);
    EXPECT_FALSE(water->closeCallFlag);
    EXPECT_EQ(water->transform().position(), (qw::Vector3{3, 10, -2}));
    EXPECT_EQ(camera->orthographicSize, size);
    scr_sceneManager::gameMode = mode::ingame;
    HoldAt(15);
    EXPECT_EQ(water->closeCalls, 0);
}

}  // namespace
}  // namespace run_test
