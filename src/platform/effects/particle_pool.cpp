/*
 * Holds the life of pooled particles: Spawn adds one, and Step removes or advances each. Advance
 * tests no lifetime.
 */
#include "platform/effects/particle_pool.hpp"

#include <algorithm>

namespace qw {

Particle* ParticlePool::Spawn() {
    if (particles_.size() >= limit_) return nullptr;
    particles_.emplace_back();
    return &particles_.back();
}

void ParticlePool::Advance(Particle& p, float dt, Vector2 acceleration, float drag) {
    p.age += dt;
    p.velocity += acceleration * dt;
    // Drag 5 over 0.3 s would give a factor of -0.5 and reverse the motion; the clamp stops it at
    // 0.
    if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
}

void ParticlePool::Step(float dt, Vector2 acceleration, float drag) {
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        if (p.age + dt >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // The index stays, because the particle moved here has not been stepped yet.
            continue;
        }
        Advance(p, dt, acceleration, drag);
        ++i;
    }
}

}  // namespace qw
