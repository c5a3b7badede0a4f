#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace qw::test {
namespace {

using PhysicsLayers = PhysicsFixture;

// A body dropped from 3 units above a 0.5 thick platform: it rests on top (y near 0.75) or ends
// far below it.
struct DropCase {
    const char* name;
    int bodyLayer;
    int platformLayer;
    bool lands;
};

TEST_F(PhysicsLayers, TheMatrixDecidesWhetherABodyLandsOrPassesThrough) {
    const DropCase cases[] = {
        {"falling bunny on a platform", 9, 8, true},
        {"rising bunny through a platform", 12, 8, false},
        {"falling bunny through a faded cloud", 9, 11, false},
        {"default layers touch", 0, 0, true},
    };
    float x = 0;
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& platform = Platform("P", {x, 0}, {4, 0.5f}, c.platformLayer);
        GameObject& body = Body("B", {x, 3}, c.bodyLayer);
        auto* log = body.AddComponent<ContactLog>();
        Step(100);
        if (c.lands) {
            EXPECT_NEAR(Y(body), 0.75f, 0.1f);
            EXPECT_NEAR(Rb(body).velocity().y, 0, 0.05f);
            EXPECT_EQ(log->collisions, std::vector<std::string>{"P"});
        } else {
            EXPECT_LT(Y(body), -10);
            EXPECT_TRUE(log->collisions.empty());
        }
        world.Destroy(platform);
        world.Destroy(body);
        x += 20;
    }
}

// The bunny switches layers in flight; the step after the switch already follows the new layer.
struct SwitchCase {
    const char* name;
    int before;
    int after;
    bool lands;
};

TEST_F(PhysicsLayers, ALayerChangeInFlightDecidesTheOutcome) {
    const SwitchCase cases[] = {
        {"rising, then falling: lands", 12, 9, true},
        {"falling, then rising: passes", 9, 12, false},
    };
    float x = 0;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& platform = Platform("P", {x, 0});
        GameObject& body = Body("B", {x, 3}, c.before);
        Step(20);  // still 1 unit or more above the platform
        ASSERT_GT(Y(body), 1.5f);
        body.SetLayer(c.after);
        Step(80);
        if (c.lands)
            EXPECT_NEAR(Y(body), 0.75f, 0.1f);
        else
            EXPECT_LT(Y(body), -10);
        world.Destroy(platform);
        world.Destroy(body);
        x += 20;
    }
}

TEST_F(PhysicsLayers, ALayerChangeTakesEffectAtTheVeryNextStep) {
    Platform("P", {0, 0});
    GameObject& body = Body("B", {0, 3});
    Step(100);
    const float resting = Y(body);
    ASSERT_NEAR(resting, 0.75f, 0.1f);

    body.SetLayer(12);  // the bunny launches from the platform
    Step();
    EXPECT_LT(Y(body), resting - 0.001f);
    EXPECT_LT(Rb(body).velocity().y, -0.1f);
}

TEST_F(PhysicsLayers, ASwitchBackWhileOverlappingBeginsTheContactAgain) {
    Platform("P", {0, 0});
    GameObject& body = Body("B", {0, 3}, 12);
    auto* log = body.AddComponent<ContactLog>();
    Rb(body).SetGravityScale(0);
    body.transform().SetPosition(Vector2{0, 0.5f});  // deep in the platform, on the passing layer
    Step(3);
    EXPECT_TRUE(log->collisions.empty());
    body.SetLayer(9);
    Step();
    EXPECT_EQ(log->collisions, std::vector<std::string>{"P"});
}

}  // namespace
}  // namespace qw::test
