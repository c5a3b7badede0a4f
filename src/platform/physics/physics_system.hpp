#pragma once
#include "platform/engine/engine_system.hpp"
#include "platform/physics/physics_world.hpp"

namespace qw {

// The physics world's turn in the frame: once per fixed step, after every FixedUpdate, it steps
// and then delivers the contact and trigger hooks of the contacts that began in that step.
class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem(World& world, const ProjectSettings& settings,
                  Vector2 gravity = PhysicsWorld::kDefaultGravity);

    void FixedStep(Engine& engine) override;

    PhysicsWorld& physics() { return physics_; }

  private:
    PhysicsWorld physics_;
};

}  // namespace qw
