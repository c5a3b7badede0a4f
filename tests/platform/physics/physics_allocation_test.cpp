#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/physics2d.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

using PhysicsSteadyPlay = PhysicsFixture;

// The bunny's cycle in small: it rises through a moving platform on layer 12, falls back onto it
// on layer 9, squashes, crosses a trigger; the pointer asks what is under it every frame.
TEST_F(PhysicsSteadyPlay, StepsDeliveriesAndQueriesAllocateNothing) {
    GameObject& platform = Body("Platform", {0, 0}, 8);
    Rb(platform).SetBodyType(RigidbodyType2D::Kinematic);
    platform.GetComponent<BoxCollider2D>()->SetSize({6, 0.5f});
    auto* platformLog = platform.AddComponent<ContactLog>();
    GameObject& carrot = Platform("Carrot", {0, 3}, {1, 1}, 0);
    carrot.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& bunny = Body("Bunny", {0, 1});
    Rb(bunny).SetBullet(true);
    Rb(bunny).SetGravityScale(0);
    auto* log = bunny.AddComponent<ContactLog>();
    platformLog->collisions.reserve(1000);
    log->collisions.reserve(1000);
    log->triggers.reserve(1000);

    int tick = 0;
    auto frame = [&] {
        ++tick;
        const bool rising = tick % 40 < 15;
        bunny.SetLayer(rising ? 12 : 9);
        Rb(bunny).SetVelocity({0, rising ? 15.0f : -15.0f});
        bunny.transform().SetLocalScale({1, 1 + 0.1f * static_cast<float>(tick % 4), 1});
        Rb(platform).MovePosition({std::sin(static_cast<float>(tick) * 0.05f), 0});
        Step();
        (void)Physics2D::OverlapPoint({0, 0.5f}, Physics2D::kAllLayers, -1, 1);
    };
    for (int i = 0; i < 200; ++i) frame();
    ASSERT_FALSE(log->collisions.empty());
    ASSERT_FALSE(log->triggers.empty());

    const std::size_t landings = log->collisions.size();
    AllocationCounter counter;
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(log->collisions.size(), landings);
}

}  // namespace
}  // namespace qw::test
