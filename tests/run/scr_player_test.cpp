/*
 * Steps a bunny frame by frame through its hop cycle of falling, squashing on the ground,
 * launching and rising, and checks the speed, layer, scale, facing, score and animator values
 * along the way. There are no platforms: a test enters a phase by setting hopState and grounded by
 * hand once the bunny has started. No gauge is made either, so the level 0 speeds apply, with a
 * launch at 25 and a sideways speed of 60. Tests that need several bunnies destroy the old one and
 * run a frame before the next.
 */
#include "run/scr_player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/effects/animator.hpp"

#include "run/speed_table.hpp"
#include "run_world.hpp"

namespace run_test {
namespace {

class BunnyHop : public RunWorld {
  protected:
    // A bunny that has started and is about to launch at level 0.
    scr_player& ReadyToLaunch() {
        // The frame has to run before the state is set, since starting makes the bunny fall.
        // Resetting without being grounded is how a finished squash leaves it, so the next frame
        // launches.
        scr_player& b = SpawnBunny();
        scr_sceneManager::gameMode = mode::market;
        Frames(1);
        b.hopState = playerState::resetting;
        b.grounded = false;
        return b;
    }
};

TEST_F(BunnyHop, StartsFallingFacingRight) {
    scr_player& b = SpawnBunny();
    Frames(1);
    EXPECT_EQ(b.hopState, playerState::falling);
    EXPECT_TRUE(b.hopFlag);
    EXPECT_EQ(b.directionX, 1);
}

TEST_F(BunnyHop, RiseAtLevelZeroLastsTheSameWhateverTheFrameRate) {
    for (const double dt : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        scr_player& b = ReadyToLaunch();
        Frames(1, dt);
        ASSERT_EQ(b.hopState, playerState::hopping);
        // The launch frame does not slow the bunny yet, so the speed is exactly 25.
        EXPECT_EQ(b.moveDirection.y, 25);
        EXPECT_EQ(b.gameObject().layer(), 12);
        int rising = 0;
        // The limit keeps a bunny that does not stop rising from hanging the test.
        while (b.hopState == playerState::hopping && rising < 1000) {
            Frames(1, dt);
            ++rising;
        }
        // 25 / 40 is 0.625 s. At 30 frames a second that is 18.75 frames, so the rise takes 19, or
        // 0.633 s. At 144 it is exactly 90 frames, where rounding may decide, hence the small
        // tolerance.
        const double rise = rising * dt;
        // It ends at the first frame whose accumulated decrement passes the launch speed.
        EXPECT_GT(rise, 25.0 / 40.0 - 1e-4);
        EXPECT_LE(rise, 25.0 / 40.0 + dt + 1e-4);
        EXPECT_EQ(b.gameObject().layer(), 12) << "the switch to landing comes with the first falling frame";
        Frames(1, dt);
        EXPECT_EQ(b.gameObject().layer(), 9);
        world.Destroy(b.gameObject());
        Frames(1, dt);
    }
}

TEST_F(BunnyHop, FallIsCappedAtExactlyFifty) {
    for (const double dt : {1.0 / 30, 1.0 / 7}) {
        scr_player& b = SpawnBunny();
        scr_sceneManager::gameMode = mode::market;
        Frames(1, dt);
        b.moveDirection.y = -49;  // the next step would overshoot
        // Keeps the deepest speed of all the frames, so a fall that overshot and then came back to
        // -50 would still fail.
        float lowest = 0;
        for (int i = 0; i < 200; ++i) {
            Frames(1, dt);
            lowest = std::min(lowest, b.moveDirection.y);
        }
        EXPECT_EQ(b.moveDirection.y, -50.0f);
        EXPECT_EQ(lowest, -50.0f);
        world.Destroy(b.gameObject());
        Frames(1, dt);
    }
}

TEST_F(BunnyHop, FallingStretchesTowardTallAndThin) {
    scr_player& b = SpawnBunny();
    scr_sceneManager::gameMode = mode::market;
    Frames(1);
    Frames(30);
    const qw::Vector3 s = b.transform().localScale();
    // The stretch ends at the first frame that reaches 1.15, so it may overshoot by a frame's
    // step. Width and height add up to 2 throughout.
    EXPECT_GE(s.y, 1.15f);
    EXPECT_LT(s.y, 1.15f + 2 * kFrame + 1e-4);
    EXPECT_NEAR(s.x, 2 - s.y, 1e-5);
}

TEST_F(BunnyHop, SquashThenLaunchWithoutSteering) {
    scr_player& b = ReadyToLaunch();
    b.grounded = true;
    b.directionX = -1;
    // The tall, thin shape a fall ends in, mirrored because the bunny faces left. Steering right
    // from here would show at once if the ground did not hold it back.
    b.transform().SetLocalScale({-0.85f, 1.15f, 1});
    b.MoveTouchRight();
    int squashing = 0;
    while (b.grounded && squashing < 100) {
        Frames(1);
        ++squashing;
        EXPECT_EQ(b.moveDirection.x, 0) << "no steering on the ground";
        EXPECT_EQ(b.directionX, -1) << "the facing stays";
        EXPECT_EQ(b.moveDirection.y, 0);
    }
    // From 0.85 by 3 per second until beyond 1.4.
    EXPECT_EQ(squashing, 6);
    const qw::Vector3 s = b.transform().localScale();
    EXPECT_LT(s.x, -1.4f);
    // The width is negative while facing left, so 2 minus its size is written as 2 + s.x.
    EXPECT_NEAR(s.y, 2 + s.x, 1e-5);
    // The squash ends by clearing grounded alone; the state changes with the launch, one frame
    // later.
    EXPECT_EQ(b.hopState, playerState::resetting);
    Frames(1);
    EXPECT_EQ(b.hopState, playerState::hopping);
    EXPECT_EQ(b.moveDirection.y, 25);
    EXPECT_NEAR(b.moveDirection.x, 0.3f * 60, 1e-4) << "steering resumes with the launch";
    EXPECT_EQ(b.directionX, -1) << "the facing follows the steering one frame later";
    Frames(1);
    EXPECT_EQ(b.directionX, 1);
    EXPECT_EQ(b.transform().localScale().x, 1);
}

TEST_F(BunnyHop, LaunchAddsChickenAndKangarooBonus) {
    struct Case {
        bool kangaroo;
        float chicken, expected;
    };
    // Level 0 without a gauge: the kangaroo adds 1.5 x 0 + 7.5.
    const Case cases[] = {{false, 0, 25}, {false, 30, 55}, {true, 0, 32.5f}, {true, 10, 42.5f}};
    for (const Case& c : cases) {
        scr_player& b = ReadyToLaunch();
        b.kangarooMode = c.kangaroo;
        b.chickenHop = c.chicken;
        // This frame is the launch itself, so the speed is the bare sum, in the last case 25 + 7.5
        // + 10 = 42.5.
        Frames(1);
        EXPECT_EQ(b.moveDirection.y, c.expected);
        world.Destroy(b.gameObject());
        Frames(1);
    }
}

TEST_F(BunnyHop, TouchOperationsSetTheInputAndItStays) {
    scr_player& b = ReadyToLaunch();
    // Falling, because the touch input does not move a bunny that is squashing on the ground.
    b.hopState = playerState::falling;
    struct Case {
        void (scr_player::*op)();
        float x;
    };
    const Case cases[] = {{&scr_player::MoveTouchLeft, -0.3f},
                          {&scr_player::MoveTouchRight, 0.3f},
                          {&scr_player::MoveTouchLeftTutorial, -0.35f},
                          {&scr_player::MoveTouchRightTutorial, 0.35f},
                          {&scr_player::MoveTouchNone, 0}};
    for (const Case& c : cases) {
        (b.*c.op)();
        // The operation is called once and five frames follow, so the input must hold until
        // another operation replaces it.
        Frames(5);
        EXPECT_FLOAT_EQ(b.iPx.x, c.x);
        EXPECT_FLOAT_EQ(b.moveDirection.x, c.x * b.speedX);
    }
}

TEST_F(BunnyHop, SteeringByControlType) {
    using Type = scr_controlManager::controlType;
    struct Case {
        Type type;
        float axis, tiltX, expected;
    };
    // Tilt is passed on in proportion and capped at 1, so 1.5 gives 1. The stick acts as a switch:
    // beyond 0.9 it gives a fixed 0.3 to its side, and at 0.9 itself nothing. Touch control
    // ignores both.
    const Case cases[] = {
        {Type::tilt, 0, 1.5f, 1},    {Type::tilt, 0, -0.4f, -0.4f},     {Type::tilt, 0, 0.25f, 0.25f},
        {Type::gamepad, 1, 0, 0.3f}, {Type::gamepad, -0.95f, 0, -0.3f}, {Type::gamepad, 0.9f, 0, 0},
        {Type::touch, 1, 1.5f, 0},
    };
    scr_player& b = ReadyToLaunch();
    b.hopState = playerState::falling;
    for (const Case& c : cases) {
        scr_controlManager::currentController = c.type;
        qw::Input::state().steering.stick = c.axis;
        qw::Input::state().steering.tilt = {c.tiltX, 0, 0};
        Frames(1);
        EXPECT_FLOAT_EQ(b.moveDirection.x, c.expected * b.speedX)
            << "type " << static_cast<int>(c.type) << " axis " << c.axis << " tilt " << c.tiltX;
    }
}

TEST_F(BunnyHop, TheAnimatorFollowsTheHop) {
    auto graph = std::make_shared<qw::AnimatorController>();
    graph->parameters = {{"jump", qw::AnimatorParameterType::Float, 0},
                         {"onGround", qw::AnimatorParameterType::Bool, 0}};
    graph->states.push_back({});
    qw::GameObject& bunny = world.CreateObject("bunny");
    // Inactive until the sprite and its animator are in place, so the bunny wakes with bunnySprite
    // already set.
    bunny.SetActive(false);
    qw::GameObject& visual = world.CreateObject("bunnySprite", &bunny);
    visual.AddComponent<qw::Animator>()->controller = graph;
    scr_player& b = *bunny.AddComponent<scr_player>();
    b.bunnySprite = &visual;
    bunny.SetActive(true);
    scr_sceneManager::gameMode = mode::market;
    Frames(2);
    qw::Animator& anim = *visual.GetComponent<qw::Animator>();
    const float before = b.moveDirection.y;
    Frames(1);
    EXPECT_FLOAT_EQ(anim.GetFloat("jump"), before) << "the value at the start of the step";
    EXPECT_FALSE(anim.GetBool("onGround"));
    b.hopState = playerState::resetting;
    b.grounded = true;
    Frames(1);
    EXPECT_TRUE(anim.GetBool("onGround"));
}

TEST_F(BunnyHop, ScoreIsTheHighestWholeMetre) {
    // The mode is still menu, where the hop cycle stands still, so the bunny stays where the test
    // puts it while the score is still updated. Below the ground the score is 0, not negative.
    scr_player& b = SpawnBunny({0, -0.5f, 0});
    Frames(1);
    EXPECT_EQ(b.score, 0);
    b.transform().SetPosition({0, 12.9f, 0});
    Frames(1);
    EXPECT_EQ(b.score, 12);
    b.transform().SetPosition({0, 3, 0});
    scr_sceneManager::gameMode = mode::dead;
    Frames(1);
    EXPECT_EQ(b.score, 12) << "the score never falls";
}

TEST_F(BunnyHop, HopCycleRunsOnlyInPlayAndMarket) {
    for (const mode m : {mode::menu, mode::dead, mode::whale, mode::market, mode::ingame}) {
        scr_player& b = SpawnBunny();
        scr_sceneManager::gameMode = m;
        Frames(10);
        const bool runs = m == mode::market || m == mode::ingame;
        // The bunny starts out falling, so a downward speed after ten frames is the sign that the
        // cycle runs.
        EXPECT_EQ(b.moveDirection.y < 0, runs) << static_cast<int>(m);
        world.Destroy(b.gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace run_test
