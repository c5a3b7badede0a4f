/*
 * Checks the cloud's fade twice: as a pure step function fed its own result frame after frame, and
 * as a component that writes the fade to a sprite's material and its object's layer. The layer is
 * what makes a cloud solid or not, so the tests follow it along with the opacity.
 */
#include "run/cloud_fade.hpp"

#include <gtest/gtest.h>

#include "chain_world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/scr_cloud.hpp"

namespace run_test {
namespace {

// A landing at full opacity, frame by frame: when the cloud stops being solid, when it is at its
// lowest, and when it is solid again.
TEST(CloudFade, SolidForSevenTenthsThenGoneUntilItFadesBackIn) {
    constexpr float dt = 1.0f / 30;
    CloudFade f{1, true, PhysicsLayers::kPlatform};
    float goneAt = -1, lowestAt = -1, backAt = -1;
    // 200 frames are about 6.7 s, well past the expected return at 2.0 + 1.3 = 3.3 s.
    for (int frame = 1; frame <= 200; ++frame) {
        const CloudFade before = f;
        f = StepCloudFade(f, dt);
        const float t = static_cast<float>(frame) * dt;
        // Each time is taken on the frame where the state changes, by comparing the fade before
        // and after the step.
        if (before.layer == PhysicsLayers::kPlatform && f.layer == PhysicsLayers::kFadedCloud) goneAt = t;
        if (before.disappearing && !f.disappearing) lowestAt = t;
        if (before.layer == PhysicsLayers::kFadedCloud && f.layer == PhysicsLayers::kPlatform) backAt = t;
    }
    EXPECT_NEAR(goneAt, 0.7f, dt);
    EXPECT_NEAR(lowestAt, 2.0f, 2 * dt);
    EXPECT_NEAR(backAt - lowestAt, 1.3f, 2 * dt);
    EXPECT_GE(f.alpha, 1);
    // The last step may overshoot full opacity, but by no more than one frame's worth.
    EXPECT_LT(f.alpha, 1 + dt + 1e-4f);
}

TEST(CloudFade, AWholeCloudStaysAsItIs) {
    const CloudFade f = StepCloudFade({1, false, PhysicsLayers::kPlatform}, 0.5f);
    EXPECT_EQ(f.alpha, 1);
    EXPECT_EQ(f.layer, PhysicsLayers::kPlatform);
}

class CloudOnItsObject : public ChainWorld {};

TEST_F(CloudOnItsObject, FadesItsMaterialAndComesBackFromThePoolWhole) {
    qw::GameObject& o = world.CreateObject("cloud");
    o.SetLayer(8);
    auto* sprite = o.AddComponent<qw::SpriteRenderer>();
    auto* cloud = o.AddComponent<scr_cloud>();
    Frames(1);
    cloud->disappearFlag = true;
    Frames(30);  // a second into the fade
    EXPECT_NEAR(sprite->material.color.a, 0, 0.05f);
    EXPECT_EQ(o.layer(), PhysicsLayers::kFadedCloud);

    // Switching the object off and on stands for a trip through the pool, and it must undo a fade
    // that is still under way.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(sprite->material.color.a, 1);
    EXPECT_EQ(o.layer(), PhysicsLayers::kPlatform);
    EXPECT_FALSE(cloud->disappearFlag);
}

}  // namespace
}  // namespace run_test
