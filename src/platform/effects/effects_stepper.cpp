#include "platform/effects/effects_stepper.hpp"

#include <memory>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/effects/animator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"

namespace qw {

EffectsStepper::EffectsStepper()
    : animator_(Registry::Find(typeid(Animator))), particles_(Registry::Find(typeid(ParticleSystem))) {}

void EffectsStepper::Install(Engine& engine) {
    engine.AddSystem(std::make_unique<EffectsStepper>());
}

void EffectsStepper::LateFrame(Engine& engine) {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Only the animators and particle systems are visited; telling them apart by the registry's
    // type tags is a pointer compare, far cheaper than a cast.
    engine.world().ForEachLiveWith(kSystemStepHook, [&](Component& c) {
        const TypeInfo* t = c.typeInfo();
        if (!t) return;
        if (animator_ && t->IsA(*animator_))
            static_cast<Animator&>(c).Step(dt);
        else if (particles_ && t->IsA(*particles_))
            static_cast<ParticleSystem&>(c).Simulate(dt);
    });
}

}  // namespace qw
