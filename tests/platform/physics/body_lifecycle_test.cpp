/*
 * Checks when an object has a physics body and what becomes of that body as the object is switched
 * off, destroyed, copied, rescaled or stripped of components. The fixture tests build objects in a
 * shared world, advance it with Step, then read the body count, positions, collider bounds or
 * contact log. The last test builds its own Engine and PhysicsWorld, because its subject is the
 * order in which the two are made and torn down.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/polygon_collider2d.hpp"

namespace qw::test {
namespace {

using PhysicsLifecycle = PhysicsFixture;

TEST_F(PhysicsLifecycle, AnInactivePlatformNeitherStopsNorHearsAndComesBackWhenReactivated) {
    GameObject& platform = Platform("Platform", {0, 0});
    auto* log = platform.AddComponent<ContactLog>();
    platform.SetActive(false);
    EXPECT_EQ(physics->bodyCount(), 0u);
    GameObject& bunny = Body("Bunny", {0, 3});
    Step(60);
    // Sixty steps of 0.02 seconds are 1.2 seconds, a free fall of about 7 units from 3, so the
    // bunny has passed the platform's place at 0.
    EXPECT_LT(Y(bunny), -1);
    EXPECT_TRUE(log->collisions.empty());

    platform.SetActive(true);
    bunny.transform().SetPosition(Vector2{0, 3});
    // Moving the transform leaves the velocity alone, so the speed of nearly 12 gained in the fall
    // has to be cleared for a fresh drop.
    Rb(bunny).SetVelocity({});
    Step(100);
    // At rest the centre sits at 0.75: half the platform's thickness, 0.25, plus half the bunny's
    // height, 0.5.
    EXPECT_NEAR(Y(bunny), 0.75f, 0.1f);
    EXPECT_EQ(log->collisions, std::vector<std::string>{"Bunny"});
}

TEST_F(PhysicsLifecycle, ASwitchedOffBodyStopsAndKeepsItsVelocityForLater) {
    GameObject& owl = Body("Owl", {0, 0});
    // Without gravity the owl's movement depends on its velocity alone, which keeps the last check
    // exact.
    Rb(owl).SetGravityScale(0);
    Rb(owl).SetVelocity({0, 30});
    Step();
    owl.SetActive(false);
    const float y = Y(owl);
    Step(5);
    EXPECT_FLOAT_EQ(Y(owl), y);
    owl.SetActive(true);
    Step();
    // The kept velocity of 30 covers 30 * 0.02 = 0.6 in one step. A lost velocity would leave the
    // owl at y.
    EXPECT_NEAR(Y(owl), y + 0.6f, 1e-4f);
}

TEST_F(PhysicsLifecycle, ADestroyedObjectsBodyIsGone) {
    GameObject& platform = Platform("Platform", {0, 0});
    GameObject& bunny = Body("Bunny", {0, 3});
    EXPECT_EQ(physics->bodyCount(), 2u);
    world.Destroy(platform);
    Step();  // destroyed at the end of the frame
    EXPECT_EQ(physics->bodyCount(), 1u);
    Step(60);
    EXPECT_LT(Y(bunny), -1);
    world.Destroy(bunny);
    Step();
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST_F(PhysicsLifecycle, CopiesGetBodiesOfTheirOwn) {
    GameObject& prefab = world.CreateTemplate("Platform");
    prefab.SetLayer(8);
    prefab.AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    EXPECT_EQ(physics->bodyCount(), 0u);  // templates never take part
    GameObject& a = world.Instantiate(prefab, {0, 0, 0}, {});
    // The second copy is made from a live object that already has a body, not from the template.
    // It stands 20 units away so that each platform catches its own falling body.
    GameObject& b = world.Instantiate(a, {20, 0, 0}, {});
    EXPECT_EQ(physics->bodyCount(), 2u);
    GameObject& left = Body("Left", {0, 3});
    GameObject& right = Body("Right", {20, 3});
    Step(100);
    EXPECT_NEAR(Y(left), 0.75f, 0.1f);
    EXPECT_NEAR(Y(right), 0.75f, 0.1f);
    // Destroying the source after copying shows that b does not share its body: b, left and right
    // remain, which makes three.
    world.Destroy(a);
    Step();
    EXPECT_NE(b.GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(physics->bodyCount(), 3u);
}

// However the object's components come and go, the body follows: dynamic while it has an enabled
// Rigidbody2D, static while it only has colliders, none without either.
TEST_F(PhysicsLifecycle, TheBodyFollowsItsComponentsInAnyOrder) {
    GameObject& o = world.CreateObject("Crate");
    auto* box = o.AddComponent<BoxCollider2D>();  // collider first: a static body
    Step(5);
    EXPECT_FLOAT_EQ(Y(o), 0);
    auto* rb = o.AddComponent<Rigidbody2D>();  // now it falls
    Step(5);
    EXPECT_LT(Y(o), 0);
    rb->SetEnabled(false);  // static again, where it is
    const float y = Y(o);
    Step(5);
    EXPECT_FLOAT_EQ(Y(o), y);
    EXPECT_EQ(physics->bodyCount(), 1u);
    // The Rigidbody2D is already disabled, so this takes away the last component that kept a body
    // alive.
    box->SetEnabled(false);
    EXPECT_EQ(physics->bodyCount(), 0u);
    rb->SetEnabled(true);  // a body with no shape still falls
    Step(5);
    EXPECT_LT(Y(o), y);
}

TEST_F(PhysicsLifecycle, ACollidersOnTheChildOfABodyDoNotPushThatBody) {
    GameObject& bunny = Body("Bunny", {0, 0});
    GameObject& feet = world.CreateObject("Feet", &bunny);
    feet.AddComponent<BoxCollider2D>()->SetSize({1, 0.4f});  // inside the bunny's own box
    Step(50);
    // One second of free fall gives -9.81. If the overlapping child box collided with its parent,
    // the push would show up in this velocity.
    EXPECT_NEAR(Rb(bunny).velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(Y(feet), Y(bunny), 0.25f);  // the child's shape follows it
}

TEST_F(PhysicsLifecycle, ColliderSizeFollowsTheScale) {
    GameObject& o = world.CreateObject("Toy");
    o.transform().SetPosition(Vector2{10, 0});
    auto* circle = o.AddComponent<CircleCollider2D>();
    // The unscaled circle reaches only about half a unit from x = 10. Scaled by 4 it reaches 12,
    // and the offset of 1 then moves its centre to 14, so 15.5 falls inside. No step runs in
    // between, so the queries must pick up each change by themselves.
    EXPECT_FALSE(circle->OverlapPoint({11.5f, 0}));
    o.transform().SetLocalScale({4, 1, 1});  // the larger axis sets a circle's size
    EXPECT_TRUE(circle->OverlapPoint({11.5f, 0}));
    EXPECT_TRUE(circle->OverlapPoint({10, 1.5f}));
    circle->SetOffset({1, 0});  // offsets scale too
    EXPECT_TRUE(circle->OverlapPoint({15.5f, 0}));

    auto* box = o.AddComponent<BoxCollider2D>();
    o.transform().SetLocalScale({-2, 0, 1});  // mirrored, squashed flat: still a valid shape
    Step();
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center().x, 10, 1e-3f);
    // The width is the box's 1 unit times the size of the -2 scale; the sign must not turn the
    // bounds inside out.
    EXPECT_NEAR(b.max.x - b.min.x, 2, 0.1f);
}

TEST_F(PhysicsLifecycle, APolygonWithoutAreaFallsBackToATinyBox) {
    GameObject& o = world.CreateObject("Flat");
    auto* poly = o.AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {1, 0}, {2, 0}});  // on one line
    const Bounds2D b = poly->bounds();
    EXPECT_LT(b.max.x - b.min.x, 0.2f);
    // Kept as three points, this sliver would be 3 units wide, so the narrow bounds prove that the
    // fallback was taken.
    poly->SetPoints({{0, 0}, {0.001f, 0}, {3, 1}});  // two points weld: no triangle left
    EXPECT_LT(poly->bounds().max.x - poly->bounds().min.x, 0.2f);
    // A valid outline replaces the fallback again. The long side runs along x + y = 2, so (1.5,
    // 1.5) lies outside the triangle though inside its bounding box.
    poly->SetPoints({{0, 0}, {2, 0}, {0, 2}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
}

TEST(PhysicsWorldLifetime, AWorldMadeAfterTheSceneTakesItInAndMayGoFirst) {
    qw::Registry::RegisterQueued();
    // The test needs to start with no current world, or the later checks could be reading one left
    // by another test.
    ASSERT_EQ(PhysicsWorld::current(), nullptr);
    Engine engine;
    World& world = engine.world();
    GameObject& bunny = world.CreateObject("Bunny");
    bunny.transform().SetPosition(Vector2{0, 3});
    bunny.AddComponent<Rigidbody2D>();
    bunny.AddComponent<BoxCollider2D>();
    GameObject& off = world.CreateObject("Off");
    off.AddComponent<BoxCollider2D>()->SetEnabled(false);

    auto physics = std::make_unique<PhysicsWorld>(world, GameLayers());
    // Only the bunny counts, as the other object's single collider is disabled.
    EXPECT_EQ(physics->bodyCount(), 1u);
    physics->Step(0.02f);
    EXPECT_LT(bunny.transform().position().y, 3);

    physics.reset();  // the components let go of it, the world's listeners fall silent
    EXPECT_EQ(PhysicsWorld::current(), nullptr);
    // From here on, each change touches something a physics world would follow, and the frame at
    // the end carries out the destruction with no such world left.
    bunny.SetLayer(12);
    bunny.SetActive(false);
    bunny.SetActive(true);
    world.Destroy(bunny);
    engine.Frame(0.02);
}

}  // namespace
}  // namespace qw::test
