// Landing on platforms and the speed levels it leads to.
#include <gtest/gtest.h>

#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"
#include "run/scr_speedometer.hpp"
#include "run/speed_table.hpp"
#include "run_world.hpp"

namespace run_test {
namespace {

// Drives a bunny through touchdowns by calling its collision handler directly, then checks its
// pose, its step and landing counters and the speed level the gauge reaches. SetUp places a bunny,
// a platform and a gauge in one world and runs a frame so that they start. Touchdown puts the
// bunny back into a falling state before it collides, so landings can be counted without waiting
// for real falls. The level lives in the gauge's speedLvl, the count towards the next one in the
// bunny's speedLvlSteps. Two tests build an engine of their own, because what they check happens
// when a scene begins.
class Landing : public RunWorld {
  protected:
    void SetUp() override {
        // Set before the first frame: in the market the gauge would start at level 1, while the
        // tests here count from level 0.
        scr_sceneManager::gameMode = mode::ingame;
        label = &world.CreateObject("speedLbl");
        label->SetActive(false);
        gauge = &Add<scr_speedometer>("speedometer");
        gauge->speedLbl = label;
        bunny = &SpawnBunny({0, 1.5f, 0});
        platform = &world.CreateObject("platform");
        platform->SetLayer(8);
        // Off to the side and above the bunny's 1.5, so the tests can tell that a landing takes
        // the platform's height of 2 but not its x of 3.
        platform->transform().SetPosition({3, 2, 0});
        Frames(1);
    }
    // One touchdown of a falling bunny on the platform.
    void Touchdown() {
        // A landing leaves the bunny resetting and grounded, so state, flag and layer are all put
        // back here; otherwise a repeated call would add a step but no landing.
        bunny->hopState = playerState::falling;
        bunny->grounded = false;
        bunny->gameObject().SetLayer(9);
        bunny->OnCollisionEnter2D(*platform);
    }
    void Touchdowns(int n) {
        for (int i = 0; i < n; ++i) Touchdown();
    }

    qw::GameObject* label = nullptr;
    scr_speedometer* gauge = nullptr;
    scr_player* bunny = nullptr;
    qw::GameObject* platform = nullptr;
};

TEST_F(Landing, SnapsFeetOntoThePlatformAndSquashes) {
    // A sideways speed to lose: the landing must bring x to 0.
    bunny->moveDirection = {12, -20};
    Touchdown();
    EXPECT_EQ(bunny->transform().position().x, 0);
    EXPECT_EQ(bunny->transform().position().y, 2);
    EXPECT_EQ(bunny->hopState, playerState::resetting);
    EXPECT_TRUE(bunny->grounded);
    EXPECT_EQ(bunny->moveDirection.x, 0);
    EXPECT_EQ(bunny->speedLvlSteps, 1);
    EXPECT_EQ(bunny->landings, 1);
}

TEST_F(Landing, ASecondPlatformDuringTheSquashCountsAStepWithoutSnapping) {
    Touchdown();
    qw::GameObject& other = world.CreateObject("other");
    other.SetLayer(8);
    // At height 5 a second snap would show, since the bunny must stay at the first platform's 2.
    other.transform().SetPosition({0, 5, 0});
    bunny->OnCollisionEnter2D(other);
    EXPECT_EQ(bunny->transform().position().y, 2);
    EXPECT_EQ(bunny->speedLvlSteps, 2);
    EXPECT_EQ(bunny->landings, 1);
}

TEST_F(Landing, OnlyAFallingBunnyOnTheLandingLayerLands) {
    struct Case {
        playerState state;
        int bunnyLayer, platformLayer;
    };
    // Landing needs a falling bunny on layer 9 and a platform on layer 8. The last three rows
    // break one of these each; the first is a bunny as it is while rising, hopping on layer 12.
    const Case cases[] = {{playerState::hopping, 12, 8},
                          {playerState::falling, 12, 8},
                          {playerState::falling, 9, 11},
                          {playerState::hopping, 9, 8}};
    for (const Case& c : cases) {
        bunny->hopState = c.state;
        bunny->gameObject().SetLayer(c.bunnyLayer);
        platform->SetLayer(c.platformLayer);
        bunny->OnCollisionEnter2D(*platform);
        EXPECT_EQ(bunny->hopState, c.state);
        EXPECT_EQ(bunny->speedLvlSteps, 0);
    }
}

TEST_F(Landing, TheMarketStartsTheRunAtLevelOne) {
    qw::Engine fresh;  // a new run scene
    scr_sceneManager::gameMode = mode::market;
    scr_player& b = *fresh.world().CreateObject("bunny").AddComponent<scr_player>();
    scr_speedometer& g = *fresh.world().CreateObject("gauge").AddComponent<scr_speedometer>();
    b.speedLvlSteps = 5;
    fresh.Frame(kFrame);
    EXPECT_EQ(g.speedLvl, 1);
    // Plain numbers instead of kSpeedTable[1], so a change to that row of the table shows up here.
    EXPECT_EQ(b.speedLaunchY, 30);
    EXPECT_EQ(b.speedDeccelerateY, 60);
    EXPECT_EQ(b.speedX, 70);
}

// The gauge tells the bunny it came and started; the bunny hears it whichever of the two its
// scene made first, and a gauge that comes to a bunny already landing starts its count anew.
TEST_F(Landing, AGaugeReachesTheBunnyWhicheverComesFirst) {
    for (const bool gaugeFirst : {false, true}) {
        SCOPED_TRACE(gaugeFirst ? "gauge first" : "bunny first");
        qw::Engine fresh;
        scr_sceneManager::gameMode = mode::market;
        qw::GameObject& gaugeObject = fresh.world().CreateObject("gauge");
        // Held inactive until the bunny exists and has its 5 steps, so in both orders the gauge
        // comes at SetActive(true), and the count must be 0 before any frame has run.
        gaugeObject.SetActive(false);
        if (gaugeFirst) gaugeObject.AddComponent<scr_speedometer>();
        scr_player& b = *fresh.world().CreateObject("bunny").AddComponent<scr_player>();
        b.speedLvlSteps = 5;
        if (!gaugeFirst) gaugeObject.AddComponent<scr_speedometer>();
        gaugeObject.SetActive(true);
        EXPECT_EQ(b.speedLvlSteps, 0) << "the gauge's landings count from its coming";
        fresh.Frame(kFrame);
        EXPECT_EQ(gaugeObject.GetComponent<scr_speedometer>()->speedLvl, 1);
        EXPECT_EQ(b.speedX, kSpeedTable[1].speedX);
    }
}

TEST_F(Landing, ThirteenthLandingAtLevelZeroRaisesTheLevel) {
    ASSERT_EQ(gauge->speedLvl, 0);
    // The count has to pass 12: twelve touchdowns leave level 0 and the label off, and the
    // thirteenth raises the level and puts the count back to 0.
    Touchdowns(12);
    EXPECT_EQ(gauge->speedLvl, 0);
    EXPECT_FALSE(label->activeSelf());
    Touchdown();
    EXPECT_EQ(gauge->speedLvl, 1);
    EXPECT_EQ(bunny->speedLvlSteps, 0);
    EXPECT_TRUE(label->activeSelf()) << "the level is announced";
    EXPECT_EQ(bunny->speedLaunchY, kSpeedTable[1].speedLaunchY);
    EXPECT_EQ(bunny->speedX, kSpeedTable[1].speedX);
}

TEST_F(Landing, AboveLevelZeroTheBunnyMustBeHigherThan400) {
    gauge->speedLvl = 3;
    // At exactly 400 the level holds although the steps go on adding up, so a single touchdown at
    // 401 is enough to rise, and by one level.
    bunny->score = 400;
    Touchdowns(20);
    EXPECT_EQ(gauge->speedLvl, 3);
    bunny->score = 401;
    Touchdown();
    EXPECT_EQ(gauge->speedLvl, 4);
    EXPECT_EQ(bunny->speedLvlSteps, 0);
    EXPECT_EQ(bunny->speedDeccelerateY, kSpeedTable[4].speedDeccelerateY);
}

TEST_F(Landing, FullSpeedIsTheTop) {
    gauge->speedLvl = 10;
    bunny->score = 9000;
    Touchdowns(40);
    EXPECT_EQ(gauge->speedLvl, 10);
    // With no level left to reach, the count is not put back and keeps all 40 steps.
    EXPECT_EQ(bunny->speedLvlSteps, 40);
}

TEST_F(Landing, SpeedLevelAppliesTheRowOfTheGaugeEveryCall) {
    // The counter is static and may already hold counts, so the test compares with its starting
    // value. Of the eleven levels in the loop just level 10 adds to it.
    const int before = scr_playerProfile::counter_maxSpeedReached;
    for (int level = 0; level <= kMaxSpeedLevel; ++level) {
        gauge->speedLvl = level;
        bunny->SpeedLevel();
        const SpeedRow& row = kSpeedTable[static_cast<std::size_t>(level)];
        EXPECT_EQ(bunny->speedLaunchY, row.speedLaunchY);
        EXPECT_EQ(bunny->speedDeccelerateY, row.speedDeccelerateY);
        EXPECT_EQ(bunny->speedX, row.speedX);
    }
    EXPECT_EQ(scr_playerProfile::counter_maxSpeedReached, before + 1);
    bunny->SpeedLevel();
    EXPECT_EQ(scr_playerProfile::counter_maxSpeedReached, before + 2)
        << "counted on every call at full speed";
    gauge->speedLvl = 11;  // out of the table: the speeds stay
    bunny->SpeedLevel();
    EXPECT_EQ(bunny->speedX, kSpeedTable[10].speedX);
}

}  // namespace
}  // namespace run_test
