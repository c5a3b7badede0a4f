#pragma once
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>

namespace qw {

// Decides from the two objects' layers as they are now, so a layer change takes effect as soon as
// the fixtures are refiltered. Colliders moving with the same Rigidbody2D never touch each other.
class ContactFilter : public b2ContactFilter {
  public:
    explicit ContactFilter(const std::array<std::uint32_t, 32>& masks) : masks_(masks) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    std::array<std::uint32_t, 32> masks_;  // bit b of [a]: layers a and b touch
};

}  // namespace qw
