/*
 * Stages a fall that is paid for with a continue, then steps frames to check the whale's whole
 * rescue: the bunny pinned to the seat, the launch back into play, and the modes in which the
 * whale leaves everything alone. The fixture brings the world into the rescue through the dialog,
 * and the tests read the results from whale, seat, bunny, gauge and the global game mode. PaidFall
 * comes first in each rescue test, since accepting the continue is what puts the game into whale
 * mode.
 */
#include "rescue/scr_whale.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "rescue_world.hpp"
#include "run/speed_table.hpp"

namespace run_test {
namespace {

class WhaleRescue : public RescueWorld {
  protected:
    // A paid continue at a high level, the bunny drifting and still riding a kangaroo.
    void PaidFall() {
        // These starting values differ from what the tests expect afterwards: level 7 against 1, a
        // drift of 12 against 0, riding against not riding. A reset that did not happen would
        // therefore show.
        gauge->speedLvl = 7;
        bunny->transform().SetPosition({-6, 30, 0});
        bunny->moveDirection = {12, -30};
        bunny->kangarooMode = true;
        Fall(60, 25);
        dialog->ContinueYes();
        ASSERT_EQ(scr_sceneManager::gameMode, mode::whale);
    }
    int Fountains() const {
        int n = 0;
        // Only direct children of the whale that are switched on count, so a fountain that exists
        // but is inactive adds 0.
        for (const qw::GameObject* c : whale->gameObject().children())
            n += c->name == "prtcl_fountain" && c->activeSelf() ? 1 : 0;
        return n;
    }
    static bool Near(qw::Vector3 a, qw::Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
};

TEST_F(WhaleRescue, HoldsTheBunnyOnItsBackAtTheSurfaceForOneAndAHalfSeconds) {
    PaidFall();
    Frames(1);
    EXPECT_TRUE(Near(whale->transform().position(), {0, 41, 0})) << "centred, just above the water";
    EXPECT_FALSE(bunny->kangarooMode) << "the ride ends during the rescue";
    // These are frames 2 to 44, so the hold is last checked 43 frames, about 1.43 s at 30 a
    // second, after the first. The three frames below make it 46, about 1.53 s.
    for (int frame = 1; frame < 44; ++frame) {
        Frames(1);
        ASSERT_EQ(scr_sceneManager::gameMode, mode::whale) << frame;
        EXPECT_TRUE(Near(bunny->transform().position(), seat->transform().position()));
        EXPECT_EQ(bunny->moveDirection, (qw::Vector2{0, 0}));
        EXPECT_EQ(bunny->iPx, (qw::Vector2{0, 0}));
        EXPECT_EQ(bunny->hopState, playerState::resetting);
        EXPECT_TRUE(bunny->grounded);
        EXPECT_EQ(bunny->gameObject().layer(), 9);
    }
    EXPECT_EQ(Fountains(), 0);
    Frames(3);  // past 1.5 s of game time since the first frame of the rescue
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_EQ(gauge->speedLvl, 1);
    EXPECT_EQ(Fountains(), 1) << "the later runs find the rescue over";
    for (const qw::GameObject* c : whale->gameObject().children())
        if (c->name == "prtcl_fountain") {
            const qw::Vector3 s = seat->transform().position();
            EXPECT_TRUE(Near(c->transform().position(), {s.x, s.y, s.z + 1}));
            const qw::Quaternion turned = qw::Quaternion::Euler(90, 0, 0);
            const qw::Quaternion r = c->transform().rotation();
            // A quaternion and its negative describe the same rotation, so the dot product may be
            // 1 or -1 on a match; its absolute value accepts both.
            EXPECT_NEAR(std::fabs(r.x * turned.x + r.y * turned.y + r.z * turned.z + r.w * turned.w), 1,
                        1e-4);
        }
}

TEST_F(WhaleRescue, TheBunnyLaunchesAtLevelOneWithEightyMore) {
    PaidFall();
    float highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // Other states are skipped, so the peak comes from the hop itself.
        if (bunny->hopState == playerState::hopping) highest = std::max(highest, bunny->moveDirection.y);
    }
    const SpeedRow& level1 = kSpeedTable[1];
    EXPECT_EQ(bunny->speedLaunchY, level1.speedLaunchY);
    // The first hopping frame has already slowed by one frame of deceleration.
    EXPECT_NEAR(highest, level1.speedLaunchY + 80, level1.speedDeccelerateY / 30 + 0.01f);
    EXPECT_EQ(bunny->chickenHop, 0) << "spent once the bunny falls";
}

TEST_F(WhaleRescue, OutsideARescueTheWhaleDoesNothingAndStaysWhereItWas) {
    whale->transform().SetPosition({5, -100, 0});
    for (mode m : {mode::ingame, mode::dead, mode::market, mode::menu}) {
        scr_sceneManager::gameMode = m;
        // Position and ride are set again for each mode, so nothing that moved in the previous
        // pass carries over.
        bunny->transform().SetPosition({2, 20, 0});
        bunny->kangarooMode = true;
        Frames(3);
        EXPECT_TRUE(Near(whale->transform().position(), {5, -100, 0}));
        EXPECT_TRUE(bunny->kangarooMode);
    }
    EXPECT_EQ(Fountains(), 0);
}

TEST_F(WhaleRescue, TheWhaleStaysActiveAfterTheRescue) {
    PaidFall();
    // Two seconds of frames, enough to run past the 1.5 s rescue.
    Frames(60);
    EXPECT_TRUE(whale->gameObject().activeSelf());
    EXPECT_EQ(scr_whale::instance(), whale);
}

}  // namespace
}  // namespace run_test
