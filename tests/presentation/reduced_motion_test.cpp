// Reduced motion stills the decorative movers and leaves the random source where it would be, so
// the run that follows plays the same.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/system/random.hpp"
#include "presentation/scr_moveUpDown.hpp"
#include "presentation/scr_rotateLeftRight.hpp"
#include "presentation/scr_squashStretch.hpp"
#include "presentation/scr_upDown.hpp"
#include "run/run_world.hpp"
#include "shared/motion_preference.hpp"

namespace {

using run_test::RunWorld;

// Plays the same four movers twice from the same seed, once free and once reduced, and compares
// the distance moved and the state of the random source.
class ReducedMotion : public RunWorld {
  protected:
    // The preference is a static, so leaving it set would still the movers of later tests.
    ~ReducedMotion() override { MotionPreference::reduced = false; }

    // A mover of each kind; returns how far their objects went from where they began, and the
    // next random number after the frames.
    std::pair<float, int> Run(bool reduced) {
        MotionPreference::reduced = reduced;
        // Seeded before the movers are created, so that numbers drawn while they start up count as
        // well.
        qw::Random::InitState(42);
        struct Mover {
            qw::GameObject* object;
            qw::Vector3 position, scale;
            qw::Quaternion rotation;
        };
        std::vector<Mover> movers;
        auto add = [&](qw::GameObject& o) {
            o.transform().SetLocalScale({1, 1, 1});
            // The starting pose is noted after the scale is set to 1, so that setting it does not
            // count as movement.
            movers.push_back({&o, o.transform().localPosition(), o.transform().localScale(),
                              o.transform().localRotation()});
        };
        qw::GameObject& wobble = world.CreateObject("wobble");
        wobble.AddComponent<scr_rotateLeftRight>()->speed = 3;
        add(wobble);
        qw::GameObject& breathe = world.CreateObject("breathe");
        auto* squash = breathe.AddComponent<scr_squashStretch>();
        squash->speed = 2;
        squash->extraSize = 0.1f;
        squash->minSize = 1;
        add(breathe);
        qw::GameObject& bob = world.CreateObject("bob");
        auto* up = bob.AddComponent<scr_upDown>();
        up->speed = 2;
        up->distance = 0.05f;
        add(bob);
        qw::GameObject& drift = world.CreateObject("drift");
        auto* move = drift.AddComponent<scr_moveUpDown>();
        // With minimum and maximum equal, a speed picked between them can only be 1.
        move->minSpeedX = move->maxSpeedX = move->minSpeedY = move->maxSpeedY = 1;
        move->limitX = move->limitY = 0.1f;
        add(drift);
        Frames(45);
        float moved = 0;
        for (const Mover& m : movers) {
            const qw::Transform& t = m.object->transform();
            const qw::Vector3 dp = t.localPosition() - m.position, ds = t.localScale() - m.scale;
            // Absolute values keep opposite movements from cancelling, so a total of zero means
            // that every mover stood still in what is summed. The rotation part is the
            // quaternion's z, not an angle.
            moved += std::abs(dp.x) + std::abs(dp.y) + std::abs(ds.x) + std::abs(ds.y) +
                     std::abs(t.localRotation().z - m.rotation.z);
        }
        // The next number depends on how many were drawn before it, so it shows whether both runs
        // used the source equally.
        return {moved, qw::Random::Range(0, 1 << 30)};
    }
};

TEST_F(ReducedMotion, StillsTheDecorationAndDrawsTheSameRandomNumbers) {
    const auto [movedFree, nextFree] = Run(false);
    // The first run's movers are removed, or they would go on drawing random numbers beside the
    // new ones in the second run.
    for (qw::GameObject* o :
         {world.Find("wobble"), world.Find("breathe"), world.Find("bob"), world.Find("drift")})
        if (o) world.Destroy(*o);
    Frames(1);
    const auto [movedStill, nextStill] = Run(true);
    // Without this, movers that never move at all would pass the stillness check below.
    EXPECT_GT(movedFree, 0.05f);
    EXPECT_FLOAT_EQ(movedStill, 0);
    EXPECT_EQ(nextStill, nextFree);
}

}  // namespace
