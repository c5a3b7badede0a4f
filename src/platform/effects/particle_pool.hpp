#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"

namespace qw {

struct Particle {
    Vector2 position;  // in the emitter's space or the world's, as the system simulates
    Vector2 velocity;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    float size = 1;  // at birth; the system's size-over-life curve scales it
    float age = 0;
    float lifetime = 1;
    float life() const { return lifetime > 0 ? age / lifetime : 1.0f; }  // 0 at birth, 1 at death
};

// Living particles in storage sized once, so steady play never allocates. A dead particle's
// place is taken by the last one: order is not kept.
class ParticlePool {
  public:
    ParticlePool() = default;
    // A copy keeps the room of the original, so an emitter copied at load never grows in play.
    ParticlePool(const ParticlePool& other) { *this = other; }
    ParticlePool& operator=(const ParticlePool& other) {
        if (this == &other) return *this;
        particles_.clear();
        particles_.reserve(other.limit_);
        particles_.insert(particles_.end(), other.particles_.begin(), other.particles_.end());
        limit_ = other.limit_;
        return *this;
    }
    ParticlePool(ParticlePool&&) noexcept = default;
    ParticlePool& operator=(ParticlePool&&) noexcept = default;

    // Room for this many at once; a smaller limit keeps the storage it has.
    void Reserve(std::size_t capacity) {
        particles_.reserve(capacity);
        limit_ = capacity;
    }
    std::size_t capacity() const { return limit_; }
    std::size_t size() const { return particles_.size(); }
    bool empty() const { return particles_.empty(); }
    const Particle& operator[](std::size_t i) const { return particles_[i]; }
    auto begin() const { return particles_.begin(); }
    auto end() const { return particles_.end(); }

    // A new particle at the back, or null when the pool is full.
    Particle* Spawn();
    void Clear() { particles_.clear(); }

    // Ages every particle, drops the ones past their lifetime and moves the rest.
    void Step(float dt, Vector2 acceleration, float drag);
    static void Advance(Particle& p, float dt, Vector2 acceleration, float drag);

  private:
    std::size_t limit_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace qw
