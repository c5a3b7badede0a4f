/*
 * Checks the particle system found at start after each frame's updates and destroys the whole
 * object, not just the effect, once it is dead.
 */
#include "presentation/AutoDestructParticleSystem.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/effects/particle_system.hpp"

QW_COMPONENT(AutoDestructParticleSystem) {}

void AutoDestructParticleSystem::Start() {
    particles = GetComponent<qw::ParticleSystem>();
}

void AutoDestructParticleSystem::LateUpdate() {
    const qw::ParticleSystem* p = particles.get();
    if (p && !p->IsAlive()) qw::Destroy(gameObject());
}
