/*
 * Steps the physics by the fixed time and only then runs the contact hooks, since they may destroy
 * bodies, which Box2D forbids during a step.
 */
#include "platform/physics/physics_system.hpp"

#include "platform/core/time.hpp"

namespace qw {

PhysicsSystem::PhysicsSystem(World& world, const ProjectSettings& settings, Vector2 gravity)
    : physics_(world, settings, gravity) {}

void PhysicsSystem::FixedStep(Engine&) {
    physics_.Step(Time::fixedDeltaTime());
    physics_.DeliverContacts();
}

}  // namespace qw
