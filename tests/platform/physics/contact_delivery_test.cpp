/*
 * Checks how contacts begun in a physics step reach the ContactLog on each side: as trigger or
 * collision, how many times, and not at all for an object that has gone quiet meanwhile. Most
 * tests use the fixture's Step, which both simulates and delivers. The late-change test calls the
 * two halves itself so that it can act between them. Tests that loop over cases set each one 20
 * units further along x and destroy its objects afterwards, so that cases do not touch each other.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/core/time.hpp"

namespace qw::test {
namespace {

using PhysicsContacts = PhysicsFixture;
using Names = std::vector<std::string>;

// A trigger area on every kind of body, crossed by a falling bunny-like body.
struct SensorCase {
    const char* name;
    // When false, the area has only its collider and the type below is not used.
    bool hasRigidbody;
    RigidbodyType2D type;
};

TEST_F(PhysicsContacts, ASensorReportsOneTriggerEntryToEachSideWhateverItsBody) {
    const SensorCase cases[] = {
        {"collider alone", false, RigidbodyType2D::Static},
        {"static body", true, RigidbodyType2D::Static},
        {"kinematic body", true, RigidbodyType2D::Kinematic},
        {"dynamic body held still", true, RigidbodyType2D::Dynamic},
    };
    float x = 0;
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& area = world.CreateObject("Area");
        area.transform().SetPosition(Vector2{x, 0});
        if (c.hasRigidbody) {
            auto* rb = area.AddComponent<Rigidbody2D>();
            rb->SetBodyType(c.type);
            // A dynamic area under gravity would fall at the same rate as the bunny, which would
            // then never cross it.
            rb->SetGravityScale(0);
        }
        area.AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* areaLog = area.AddComponent<ContactLog>();

        GameObject& bunny = Body("Bunny", {x, 3});
        Rb(bunny).SetBullet(true);
        auto* bunnyLog = bunny.AddComponent<ContactLog>();
        Step(60);  // falls through the whole area and on

        // Falling about 7 units from 3 takes the bunny out below the area, so the single entries
        // that follow cover entering, passing through and leaving.
        EXPECT_LT(Y(bunny), -3);
        EXPECT_EQ(areaLog->triggers, Names{"Bunny"});
        EXPECT_EQ(bunnyLog->triggers, Names{"Area"});
        EXPECT_TRUE(areaLog->collisions.empty());
        EXPECT_TRUE(bunnyLog->collisions.empty());
        world.Destroy(area);
        world.Destroy(bunny);
        x += 20;
    }
}

TEST_F(PhysicsContacts, ALandingReportsOneCollisionToEachSideInsideTheFixedStep) {
    GameObject& platform = Platform("Platform", {0, 0});
    auto* platformLog = platform.AddComponent<ContactLog>();
    GameObject& bunny = Body("Bunny", {0, 3});
    auto* bunnyLog = bunny.AddComponent<ContactLog>();
    // Starts at a value the check rejects, so a hook that never runs cannot pass for one that read
    // the right time.
    float stepTime = 0;
    bunnyLog->onContact = [&](GameObject&) { stepTime = Time::deltaTime(); };
    Step(100);
    EXPECT_EQ(bunnyLog->collisions, Names{"Platform"});
    EXPECT_EQ(platformLog->collisions, Names{"Bunny"});
    EXPECT_FLOAT_EQ(stepTime, 0.02f);  // frame time reads one step inside the hooks
}

// What becomes of an object between the step that began a contact and the delivery.
struct LateChangeCase {
    const char* name;
    std::function<void(World&, GameObject&)> change;
};

TEST_F(PhysicsContacts, AnObjectSwitchedOffOrDestroyedBeforeDeliveryReceivesNothing) {
    const LateChangeCase cases[] = {
        {"switched off", [](World&, GameObject& o) { o.SetActive(false); }},
        {"parent switched off",
         [](World& w, GameObject& o) {
             // The platform itself stays switched on; only its new parent goes off, so delivery
             // has to respect the state of the whole chain above an object.
             GameObject& parent = w.CreateObject("Parent");
             o.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"destroyed", [](World& w, GameObject& o) { w.Destroy(o); }},
        {"log disabled", [](World&, GameObject& o) { o.GetComponent<ContactLog>()->SetEnabled(false); }},
    };
    float x = 0;
    for (const LateChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& platform = Platform("Platform", {x, 0});
        auto* platformLog = platform.AddComponent<ContactLog>();
        GameObject& bunny = Body("Bunny", {x, 2});
        auto* bunnyLog = bunny.AddComponent<ContactLog>();
        bool changed = false;
        // The bunny has about 1.25 units to fall, some 25 steps, so 100 leave ample room. The loop
        // ends with the iteration that made the change, after its delivery.
        for (int i = 0; i < 100 && !changed; ++i) {
            physics->Step(0.02f);
            // The contact has begun but nobody has been told yet. This gap between Step and
            // DeliverContacts is the moment under test.
            if (physics->begunContacts() > 0) {
                c.change(world, platform);
                changed = true;
            }
            physics->DeliverContacts();
        }
        // Without this, an empty platform log could just mean that the two never met.
        ASSERT_TRUE(changed);
        // The log can still be read in the destroyed case, because removal waits for the end of a
        // frame and the loop above runs only physics steps and deliveries.
        EXPECT_TRUE(platformLog->collisions.empty());
        // The side that did not change still hears of the contact, and the other object can still
        // be named.
        EXPECT_EQ(bunnyLog->collisions, Names{"Platform"});
        world.Destroy(platform);
        world.Destroy(bunny);
        x += 20;
    }
}

// The rock case: whoever hears of the contact first switches the other off, so the other hears
// nothing, whichever order the two are told in.
TEST_F(PhysicsContacts, AHookThatSwitchesTheOtherOffSilencesIt) {
    GameObject& platform = Platform("Platform", {0, 0});
    auto* platformLog = platform.AddComponent<ContactLog>();
    GameObject& bunny = Body("Bunny", {0, 2});
    auto* bunnyLog = bunny.AddComponent<ContactLog>();
    platformLog->onContact = [](GameObject& other) { other.SetActive(false); };
    bunnyLog->onContact = [](GameObject& other) { other.SetActive(false); };
    Step(60);
    // Adding both sizes keeps the check independent of which side is told first: one entry in
    // total, on either side.
    EXPECT_EQ(platformLog->collisions.size() + bunnyLog->collisions.size(), 1u);
}

TEST_F(PhysicsContacts, ContactsBegunWhileAnObjectIsInsideAreNotRepeated) {
    // The area is 10 units wide and the bunny floats at its centre, so even at its widest, 1.6
    // units, it never leaves.
    GameObject& area = Platform("Area", {0, 0}, {10, 10}, 0);
    area.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& bunny = Body("Bunny", {0, 0}, 0);
    Rb(bunny).SetGravityScale(0);
    auto* log = bunny.AddComponent<ContactLog>();
    for (int i = 0; i < 30; ++i) {
        // Squash and stretch, as the bunny does every frame: the shape changes, the contact stays.
        bunny.transform().SetLocalScale({1 + 0.3f * static_cast<float>(i % 3), 1, 1});
        Step();
    }
    // If a reshaped collider began its contact anew, the name would appear again for later steps.
    EXPECT_EQ(log->triggers, Names{"Area"});
}

}  // namespace
}  // namespace qw::test
