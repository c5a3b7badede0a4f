#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace qw::test {
namespace {

using PhysicsMotion = PhysicsFixture;

TEST_F(PhysicsMotion, TheFastestBodyCoversSixUnitsPerStepUnclamped) {
    GameObject& bunny = Body("Bunny", {0, 0});
    Rb(bunny).SetGravityScale(0);
    Rb(bunny).SetVelocity({300, 0});
    Step();
    EXPECT_NEAR(X(bunny), 6, 1e-3f);
    Step(9);
    EXPECT_NEAR(X(bunny), 60, 1e-2f);
    EXPECT_NEAR(Rb(bunny).velocity().x, 300, 1e-3f);
}

TEST_F(PhysicsMotion, GravityPullsInUnitsAndTheVelocityIsWrittenBack) {
    GameObject& carrot = Body("Carrot", {0, 0});
    Step(50);  // one second
    EXPECT_NEAR(Rb(carrot).velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(Y(carrot), -0.5f * 9.81f, 0.15f);
    Rb(carrot).SetGravityScale(0);
    Rb(carrot).SetVelocity({});
    const float y = Y(carrot);
    Step(10);
    EXPECT_FLOAT_EQ(Y(carrot), y);
}

TEST_F(PhysicsMotion, AddForceIsAnImpulseOnDynamicBodiesOnly) {
    GameObject& carrot = Body("Carrot", {0, 0});
    Rb(carrot).SetMass(2);
    Rb(carrot).AddForce({10, 250});
    EXPECT_EQ(Rb(carrot).velocity(), (Vector2{5, 125}));

    GameObject& platform = Body("Moving", {10, 0});
    Rb(platform).SetBodyType(RigidbodyType2D::Kinematic);
    Rb(platform).AddForce({10, 0});
    EXPECT_EQ(Rb(platform).velocity(), (Vector2{}));
}

TEST_F(PhysicsMotion, WritingTheTransformTeleportsTheBody) {
    GameObject& bunny = Body("Bunny", {0, 0});
    Rb(bunny).SetGravityScale(0);
    Rb(bunny).SetVelocity({10, 0});
    Step();
    bunny.transform().SetPosition({50, 20, 3});
    Step();
    EXPECT_NEAR(X(bunny), 50.2f, 1e-3f);
    EXPECT_NEAR(Y(bunny), 20, 1e-4f);
    EXPECT_FLOAT_EQ(bunny.transform().position().z, 3);  // depth is the game's, not the body's
    EXPECT_NEAR(Rb(bunny).velocity().x, 10, 1e-4f);
}

TEST_F(PhysicsMotion, AMovedPlatformCatchesTheBodyWhereItNowStands) {
    GameObject& platform = Platform("Platform", {0, 0});
    GameObject& bunny = Body("Bunny", {30, 3});
    Step();
    platform.transform().SetPosition(Vector2{30, 0});  // the chain puts a pooled platform in place
    Step(100);
    EXPECT_NEAR(Y(bunny), 0.75f, 0.1f);
}

// The bunny at its fastest (6 units a step) onto a platform a tenth of a unit thick, still or
// moving in each of the ways the game moves platforms: it lands on top, never below.
struct FastFallCase {
    const char* name;
    bool kinematic;
    Vector2 perStep;   // the platform's move each step
    bool byTransform;  // moved by writing the transform rather than through its body
};

TEST_F(PhysicsMotion, AFastFallNeverPassesThroughAThinOrMovingPlatform) {
    const FastFallCase cases[] = {
        {"still platform", false, {}, false},
        {"kinematic platform drifting sideways", true, {0.05f, 0}, false},
        {"kinematic platform rising", true, {0, 0.1f}, false},
        {"kinematic platform sinking", true, {0, -0.1f}, false},
        {"platform placed by its transform each step", false, {0.05f, 0}, true},
    };
    float x = 0;
    for (const FastFallCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& platform = Platform("P", {x, 0}, {4, 0.1f});
        Rigidbody2D* mover = nullptr;
        if (c.kinematic) {
            mover = platform.AddComponent<Rigidbody2D>();
            mover->SetBodyType(RigidbodyType2D::Kinematic);
        }
        GameObject& bunny = Body("Bunny", {x, 20});
        Rb(bunny).SetBullet(true);
        Rb(bunny).SetGravityScale(0);
        Rb(bunny).SetVelocity({0, -300});
        auto* log = bunny.AddComponent<ContactLog>();
        for (int i = 0; i < 12; ++i) {
            if (mover)
                mover->MovePosition(mover->position() + c.perStep);
            else if (c.byTransform)
                platform.transform().SetPosition(platform.transform().position() +
                                                 Vector3{c.perStep.x, c.perStep.y, 0});
            Step();
            ASSERT_GT(Y(bunny) - Y(platform), 0.5f) << "after step " << i;
        }
        EXPECT_NEAR(Y(bunny) - Y(platform), 0.55f, 0.1f);
        EXPECT_EQ(log->collisions, std::vector<std::string>{"P"});
        world.Destroy(platform);
        world.Destroy(bunny);
        x += 20;
    }
}

// MovePosition on each kind of body: it arrives at the end of the next step and keeps the
// velocity the game gave it.
struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    float gravityScale;
    float drag;
};

TEST_F(PhysicsMotion, MovePositionArrivesAtTheEndOfTheNextStep) {
    const MoveCase cases[] = {
        {"kinematic platform", RigidbodyType2D::Kinematic, 1, 0},
        {"dynamic under gravity", RigidbodyType2D::Dynamic, 1, 0},
        {"dynamic with drag", RigidbodyType2D::Dynamic, 2, 3},
        {"static", RigidbodyType2D::Static, 1, 0},
    };
    float x = 0;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Body("Mover", {x, 0});
        Rigidbody2D& rb = Rb(o);
        rb.SetBodyType(c.type);
        rb.SetGravityScale(c.gravityScale);
        rb.SetDrag(c.drag);
        rb.SetVelocity({});
        const Vector2 target{x + 0.3f, -0.2f};
        rb.MovePosition(target);
        if (c.type != RigidbodyType2D::Static) {
            EXPECT_EQ(rb.position(), (Vector2{x, 0}));  // not yet
        }
        Step();
        EXPECT_NEAR(rb.position().x, target.x, 1e-4f);
        EXPECT_NEAR(rb.position().y, target.y, 1e-4f);
        if (c.type == RigidbodyType2D::Kinematic) {
            EXPECT_EQ(rb.velocity(), (Vector2{}));
            Step();  // and stands there once the move is done
            EXPECT_NEAR(rb.position().x, target.x, 1e-4f);
        }
        world.Destroy(o);
        x += 10;
    }
}

// A moving platform asks for its step's move, then the chain picks it up and puts it far above:
// it must stay where it was put, not sweep back through the scene.
TEST_F(PhysicsMotion, PlacingTheObjectAfterAMovePositionWins) {
    GameObject& o = Body("Platform", {0, 0}, 8);
    Rigidbody2D& rb = Rb(o);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.MovePosition({0.1f, 0});
    o.transform().SetPosition(Vector2{5, 40});
    Step();
    EXPECT_EQ(rb.position(), (Vector2{5, 40}));

    // Placed first, then moved from there: the move counts, also under a parent.
    GameObject& parent = world.CreateObject("Pool");
    parent.transform().SetPosition({3, 7, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    o.transform().SetParent(&parent.transform());
    o.transform().SetPosition(Vector2{-4, 9});
    rb.MovePosition(rb.position() + Vector2{0.1f, 0});
    Step();
    for (int i = 0; i < 3; ++i) {
        rb.MovePosition(rb.position() + Vector2{0.1f, 0});
        Step();
    }
    EXPECT_NEAR(rb.position().x, -3.6f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 9, 1e-4f);
}

TEST_F(PhysicsMotion, AMovingPlatformCarriesAndLiftsWhatStandsOnIt) {
    GameObject& platform = Body("Platform", {0, 0}, 8);
    Rb(platform).SetBodyType(RigidbodyType2D::Kinematic);
    platform.GetComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    GameObject& bunny = Body("Bunny", {0, 1});
    Step(50);
    const float resting = Y(bunny);
    for (int i = 0; i < 25; ++i) {
        Rb(platform).MovePosition(Rb(platform).position() + Vector2{0, 0.04f});
        Step();
    }
    EXPECT_NEAR(Y(platform), 1, 1e-3f);
    EXPECT_NEAR(Y(bunny), resting + 1, 0.1f);
}

}  // namespace
}  // namespace qw::test
