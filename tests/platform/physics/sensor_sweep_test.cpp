/*
 * Bunnies are sent past trigger areas fast enough to jump over them between two steps, and the
 * ContactLog on each side shows which entries were reported. The main test is driven by a table:
 * each row builds an area and a bunny, steps them in two phases and compares both logs with the
 * expected number of entries. The other tests cover the order of several entries within one step,
 * an area that jitters at the bunny's edge, and a hook that switches the other object off. Gravity
 * is off for the bunnies, so positions follow from velocity and step count alone.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace qw::test {
namespace {

using PhysicsSweep = PhysicsFixture;
using Names = std::vector<std::string>;

// 300 units/s is the bunny launched by the whale or a chicken: 6 units a step.
constexpr float kLaunch = 300;

// None leaves the area a bare collider without a Rigidbody2D. Bullet is a dynamic body with the
// bullet flag set.
enum class AreaBody { None, Kinematic, Bullet };

// A 1 x 1 bunny (gravity off) set moving past a trigger area standing at the origin, or that
// high up the climb.
struct SweepCase {
    const char* name;
    Vector2 start;
    // In units per second. A step lasts 0.02 s, so 300 moves the bunny 6 units.
    Vector2 velocity;
    int movingSteps = 10;  // then the area stops where it is
    Vector2 then{};        // and the bunny goes on at this
    bool bullet = true;
    // Exactly one of the two colliders is a trigger, so this flag also turns the area's own
    // trigger off.
    bool bunnyIsTrigger = false;  // the area is solid then
    int bunnyLayer = 9;
    int areaLayer = 0;
    Vector2 areaSize{2, 2};
    // Above zero it replaces the box, and areaSize is then ignored.
    float areaRadius = 0;  // a circle when set
    AreaBody areaBody = AreaBody::None;
    Vector2 areaVelocity{};
    // Raises the area and the bunny together, so the geometry stays the same while the coordinates
    // grow. Near 5000 neighbouring floats are about 0.0005 apart.
    float height = 0;
    // Zero means that both logs must stay empty.
    int entries = 1;  // to each side
};

TEST_F(PhysicsSweep, ABulletReportsEveryTriggerAreaItsPathCrossedOnceToEachSide) {
    // The start positions are chosen from the 6-unit step and the bunny's half size of 0.5. From
    // 3.6 it lands at -2.4: its lower edge was at 3.1, above the pickup's top at 1, and its upper
    // edge ends at -1.9, below the pickup's bottom at -1, so neither end position overlaps. From
    // 7.7 it stops at 1.7 with its lower edge at 1.2, which is a miss. The rows for bunny layer 12
    // with area layer 8, and 9 with 11, expect nothing because GameLayers turns those pairs off.
    const SweepCase cases[] = {
        {.name = "through a thin area in one step",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .areaSize = {4, 0.2f}},
        {.name = "through a 2-unit pickup in one step", .start = {0, 3.6f}, .velocity = {0, -kLaunch}},
        {.name = "through a small carrot in one step",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .areaRadius = 0.3f},
        {.name = "sideways through a carrot", .start = {-3, 0}, .velocity = {kLaunch, 0}, .areaRadius = 0.3f},
        {.name = "rising through a carrot",
         .start = {0, -3},
         .velocity = {0, kLaunch},
         .bunnyLayer = 12,
         .areaRadius = 0.3f},
        {.name = "through a carrot high up the climb",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .areaRadius = 0.3f,
         .height = 5000},
        {.name = "through a pickup high up the climb",
         .start = {0, 3.6f},
         .velocity = {0, -kLaunch},
         .height = 5000},
        {.name = "just over a carrot",
         .start = {-3, 0.95f},
         .velocity = {kLaunch, 0},
         .areaRadius = 0.3f,
         .entries = 0},
        {.name = "stopping inside a pickup", .start = {0, 6}, .velocity = {0, -kLaunch}, .movingSteps = 1},
        {.name = "stopping short of a pickup",
         .start = {0, 7.7f},
         .velocity = {0, -kLaunch},
         .movingSteps = 1,
         .entries = 0},
        // Both boxes carry Box2D's skin of 0.04 units: this ends 0.0025 units short of overlapping.
        {.name = "stopping a hair short of a pickup, then creeping in",
         .start = {0, 7.5825f},
         .velocity = {0, -kLaunch},
         .movingSteps = 1,
         .then = {0, -1}},
        {.name = "through a tall area over several steps",
         .start = {0, 14},
         .velocity = {0, -kLaunch},
         .areaSize = {4, 20}},
        {.name = "setting out from inside", .start = {0, 0}, .velocity = {0, -kLaunch}},
        {.name = "its own trigger through a thin platform",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .bunnyIsTrigger = true,
         .areaLayer = 8,
         .areaSize = {4, 0.2f}},
        {.name = "a fast area crossing a resting bullet",
         .start = {0, 4},
         .velocity = {},
         .areaSize = {4, 0.2f},
         .areaBody = AreaBody::Kinematic,
         .areaVelocity = {0, kLaunch}},
        {.name = "two bullets crossing",
         .start = {0, 6},
         .velocity = {0, -kLaunch},
         .movingSteps = 1,
         .areaSize = {4, 0.2f},
         .areaBody = AreaBody::Bullet,
         .areaVelocity = {0, kLaunch}},
        {.name = "plain body through a thin area",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .bullet = false,
         .areaSize = {4, 0.2f},
         .entries = 0},
        {.name = "plain body stopping inside",
         .start = {0, 6},
         .velocity = {0, -kLaunch},
         .movingSteps = 1,
         .bullet = false},
        {.name = "rising through a platform's layer",
         .start = {0, 4},
         .velocity = {0, -kLaunch},
         .bunnyLayer = 12,
         .areaLayer = 8,
         .areaSize = {4, 0.2f},
         .entries = 0},
        {.name = "falling through a faded cloud's layer",
         .start = {0, 6},
         .velocity = {0, -kLaunch},
         .movingSteps = 1,
         .areaLayer = 11,
         .entries = 0},
    };
    // Each case is set up 50 units further along, away from where the one before placed its area.
    float x = 0;
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& area = world.CreateObject("Area");
        area.SetLayer(c.areaLayer);
        area.transform().SetPosition(Vector2{x, c.height});
        Rigidbody2D* areaRb = nullptr;
        if (c.areaBody != AreaBody::None) {
            areaRb = area.AddComponent<Rigidbody2D>();
            // A bullet area must be dynamic here, and a kinematic one gets the flag cleared below,
            // so the two kinds stay distinct.
            areaRb->SetBodyType(c.areaBody == AreaBody::Kinematic ? RigidbodyType2D::Kinematic
                                                                  : RigidbodyType2D::Dynamic);
            areaRb->SetBullet(c.areaBody == AreaBody::Bullet);
            // Without this a dynamic area would fall, and its path would no longer be its velocity
            // times the time.
            areaRb->SetGravityScale(0);
            areaRb->SetVelocity(c.areaVelocity);
        }
        if (c.areaRadius > 0) {
            auto* circle = area.AddComponent<CircleCollider2D>();
            circle->SetRadius(c.areaRadius);
            circle->SetIsTrigger(!c.bunnyIsTrigger);
        } else {
            auto* box = area.AddComponent<BoxCollider2D>();
            box->SetSize(c.areaSize);
            box->SetIsTrigger(!c.bunnyIsTrigger);
        }
        // Both sides get a log, since an entry has to be told to the area as well as to the bunny.
        auto* areaLog = area.AddComponent<ContactLog>();

        GameObject& bunny = Body("Bunny", c.start + Vector2{x, c.height}, c.bunnyLayer);
        bunny.GetComponent<BoxCollider2D>()->SetIsTrigger(c.bunnyIsTrigger);
        Rb(bunny).SetBullet(c.bullet);
        Rb(bunny).SetGravityScale(0);
        Rb(bunny).SetVelocity(c.velocity);
        auto* bunnyLog = bunny.AddComponent<ContactLog>();

        // Each case runs ten steps in all. With movingSteps at 1, the bunny launches for one step
        // and then spends nine at its second velocity, long enough for a repeated entry to show
        // up. With the default of 10 the second phase has no steps.
        Step(c.movingSteps);
        Rb(bunny).SetVelocity(c.then);
        // The area is stopped as well, so that two bullets that have crossed do not go on moving
        // apart.
        if (areaRb) areaRb->SetVelocity({});
        Step(10 - c.movingSteps);

        // The parentheses build a list of that many copies of the name: none for 0, a single
        // "Area" for 1. Comparing whole lists makes a duplicate entry fail just as a missing one
        // does.
        EXPECT_EQ(bunnyLog->triggers, Names(static_cast<std::size_t>(c.entries), "Area"));
        EXPECT_EQ(areaLog->triggers, Names(static_cast<std::size_t>(c.entries), "Bunny"));
        // An overlap with a trigger must not also arrive as a solid collision.
        EXPECT_TRUE(bunnyLog->collisions.empty());
        EXPECT_TRUE(areaLog->collisions.empty());
        world.Destroy(area);
        world.Destroy(bunny);
        x += 50;
    }
}

// Two thin areas a bullet crosses within one step, created lower one first.
struct OrderCase {
    const char* name;
    float startY;
    float velocityY;
    // The bunny's own log, in the order in which the entries arrived.
    Names expected;
};

TEST_F(PhysicsSweep, AreasCrossedInOneStepReportInTheOrderOfThePath) {
    // Falling goes from 4 to -2 and meets the area at 1 before the one at -1. Rising goes from -4
    // to 2 and meets them the other way round. The areas are created in the same order for both,
    // so reporting by creation order would fail the falling case.
    const OrderCase cases[] = {
        {"falling", 4, -kLaunch, {"Upper", "Lower"}},
        {"rising", -4, kLaunch, {"Lower", "Upper"}},
    };
    float x = 0;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Layer 0 replaces the helper's default platform layer, and the solid box it makes is
        // turned into a trigger below.
        GameObject& lower = Platform("Lower", {x, -1}, {4, 0.2f}, 0);
        GameObject& upper = Platform("Upper", {x, 1}, {4, 0.2f}, 0);
        for (GameObject* area : {&lower, &upper}) area->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* lowerLog = lower.AddComponent<ContactLog>();
        auto* upperLog = upper.AddComponent<ContactLog>();
        GameObject& bunny = Body("Bunny", {x, c.startY});
        Rb(bunny).SetBullet(true);
        Rb(bunny).SetGravityScale(0);
        Rb(bunny).SetVelocity({0, c.velocityY});
        auto* log = bunny.AddComponent<ContactLog>();

        // A single step has to deliver both entries. The steps after it only check that nothing is
        // reported again.
        Step();
        EXPECT_EQ(log->triggers, c.expected);
        Step(5);
        EXPECT_EQ(log->triggers, c.expected);
        EXPECT_EQ(lowerLog->triggers, Names{"Bunny"});
        EXPECT_EQ(upperLog->triggers, Names{"Bunny"});
        for (GameObject* o : {&lower, &upper, &bunny}) world.Destroy(*o);
        x += 50;
    }
}

// A carrot rides a platform that shakes from side to side every step, its edge moving in and out
// over a bullet bunny that stands at it: one stay, one entry, although Box2D alone would begin
// the contact again every other step.
TEST_F(PhysicsSweep, AnAreaShakingOverABulletsEdgeReportsOneEntry) {
    GameObject& platform = world.CreateObject("Platform");
    platform.transform().SetPosition(Vector2{0, -5});
    Rigidbody2D& rb = *platform.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    // The carrot has a collider but no body of its own, while its parent has a body but no
    // collider, so moving the parent is what shakes the trigger.
    GameObject& carrot = world.CreateObject("Carrot", &platform);
    carrot.transform().SetPosition(Vector2{0, 0});
    carrot.AddComponent<BoxCollider2D>()->SetSize({2, 2});
    carrot.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* carrotLog = carrot.AddComponent<ContactLog>();
    // With both skins the two overlap below 1.58 units between centres: it stands at 1.6.
    GameObject& bunny = Body("Bunny", {-1.6f, 0});
    Rb(bunny).SetBullet(true);
    Rb(bunny).SetGravityScale(0);
    auto* bunnyLog = bunny.AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) {
        // Even steps put the carrot at -0.05, 1.55 from the bunny and inside the 1.58 limit. Odd
        // steps put it at 0.05, 1.65 away and outside. Twenty steps therefore bring the two
        // together ten times.
        rb.MovePosition({i % 2 == 0 ? -0.05f : 0.05f, -5});
        Step();
    }
    EXPECT_EQ(bunnyLog->triggers, Names{"Carrot"});
    EXPECT_EQ(carrotLog->triggers, Names{"Bunny"});
}

// Whoever hears of a mid-step entry first switches the other off, as a pickup collected on entry
// does: the other hears nothing, whichever order the two are told in.
TEST_F(PhysicsSweep, AnObjectSwitchedOffByTheOthersHookHearsNothing) {
    GameObject& carrot = Platform("Carrot", {0, 0}, {2, 2}, 0);
    carrot.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* carrotLog = carrot.AddComponent<ContactLog>();
    // It goes from 3.6 to -2.4 in the first step, so the overlap exists only in the middle of that
    // step and not at either end.
    GameObject& bunny = Body("Bunny", {0, 3.6f});
    Rb(bunny).SetBullet(true);
    Rb(bunny).SetGravityScale(0);
    Rb(bunny).SetVelocity({0, -kLaunch});
    auto* bunnyLog = bunny.AddComponent<ContactLog>();
    // Both logs get the same hook. ContactLog writes the name down before calling it, so the side
    // told first is still counted.
    for (ContactLog* log : {carrotLog, bunnyLog})
        log->onContact = [](GameObject& other) { other.SetActive(false); };
    Step(5);
    // The sum accepts either order of telling: 2 would mean that the object switched off was still
    // told, and 0 that the crossing was missed.
    EXPECT_EQ(carrotLog->triggers.size() + bunnyLog->triggers.size(), 1u);
}

}  // namespace
}  // namespace qw::test
