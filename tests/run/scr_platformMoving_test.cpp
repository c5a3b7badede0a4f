/*
 * Checks the swing of scr_platformMoving against a sum worked out by hand. Each physics step
 * raises tick by one and, in the modes that allow movement, adds length * sin(tick * speed) * 0.02
 * on each axis. Speeds and lengths are drawn from their ranges before the first step. Because tick
 * also runs while the platform stands still, its path depends on the whole time since it was made.
 */
#include "run/scr_platformMoving.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "chain_world.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/physics/physics_system.hpp"

namespace run_test {
namespace {

class MovingPlatform : public ChainWorld {
  protected:
    scr_platformMoving& Mover() {
        qw::GameObject& o = world.CreateObject("mover");
        auto& m = *o.AddComponent<scr_platformMoving>();
        // Equal ends leave the draw one possible value, so the tests can compute the exact path.
        m.minSpeedX = m.maxSpeedX = 0.05f;
        m.minSpeedY = m.maxSpeedY = 0.1f;
        m.minLengthX = m.maxLengthX = 30;
        m.minLengthY = m.maxLengthY = 10;
        return m;
    }
    // Exactly one physics step per frame.
    void Steps(int n) { Frames(n, 0.02); }
};

TEST_F(MovingPlatform, DrawsItsRatesBeforeTheFirstFrame) {
    qw::GameObject& o = world.CreateObject("mover");
    auto& m = *o.AddComponent<scr_platformMoving>();
    m.minSpeedX = 0.01f;
    m.maxSpeedX = 0.02f;
    m.minLengthY = 3;
    m.maxLengthY = 4;
    Steps(1);
    EXPECT_GE(m.speedX, 0.01f);
    EXPECT_LE(m.speedX, 0.02f);
    // Ranges left untouched give speed 0 and length 1, so such an axis does not drift: sin(0) is 0
    // at every tick.
    EXPECT_EQ(m.speedY, 0);
    EXPECT_EQ(m.lengthX, 1);
    EXPECT_GE(m.lengthY, 3);
    EXPECT_LE(m.lengthY, 4);
}

TEST_F(MovingPlatform, MovesOnlyInPlayAndTheMenuButItsPhaseAlwaysRuns) {
    struct Case {
        mode m;
        bool moves;
    };
    for (const Case c : {Case{mode::ingame, true}, Case{mode::menu, true}, Case{mode::market, false},
                         Case{mode::dead, false}, Case{mode::whale, false}}) {
        SCOPED_TRACE(static_cast<int>(c.m));
        scr_sceneManager::gameMode = c.m;
        scr_platformMoving& m = Mover();
        Steps(10);
        EXPECT_EQ(m.tick, 10);
        const qw::Vector3 at = m.transform().position();
        if (c.moves) {
            // The sum of the per-step drifts so far.
            float x = 0, y = 0;
            for (int t = 1; t <= 10; ++t) {
                // At t = 1 this adds 30 * sin(0.05) * 0.02, about 0.03; the platform's place is
                // the running sum, not the sine itself.
                x += 30 * std::sin(t * 0.05f) * 0.02f;
                y += 10 * std::sin(t * 0.1f) * 0.02f;
            }
            EXPECT_NEAR(at.x, x, 1e-4);
            EXPECT_NEAR(at.y, y, 1e-4);
        } else {
            EXPECT_EQ(at, (qw::Vector3{}));
        }
        world.DestroyAllSceneObjects();
        Steps(1);
    }
}

TEST_F(MovingPlatform, PhaseKeptThroughAStopResumesTheSwing) {
    scr_sceneManager::gameMode = mode::dead;
    scr_platformMoving& m = Mover();
    Steps(20);
    scr_sceneManager::gameMode = mode::ingame;
    Steps(1);
    // The twenty dead steps moved nothing but were counted, so the first step in play uses tick 21
    // and moves about 0.52. A phase that restarted would move 0.03.
    EXPECT_NEAR(m.transform().position().x, 30 * std::sin(21 * 0.05f) * 0.02f, 1e-5);
}

TEST_F(MovingPlatform, DriftsThroughItsOwnKinematicBody) {
    qw::ProjectSettings settings;
    engine.AddSystem(std::make_unique<qw::PhysicsSystem>(world, settings));
    scr_sceneManager::gameMode = mode::ingame;
    scr_platformMoving& m = Mover();
    // The body is added and made kinematic while the object is off, so the mover wakes with a
    // finished body. No step has run yet, so the sum still starts at t = 1.
    m.gameObject().SetActive(false);
    auto* body = m.gameObject().AddComponent<qw::Rigidbody2D>();
    body->SetIsKinematic(true);
    m.gameObject().SetActive(true);
    Steps(10);
    float x = 0;
    for (int t = 1; t <= 10; ++t) x += 30 * std::sin(t * 0.05f) * 0.02f;
    EXPECT_NEAR(m.transform().position().x, x, 1e-3f);
}

}  // namespace
}  // namespace run_test
