#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace qw {
class ParticleSystem;
}

// Removes an effect's object once it has played out; a looping effect stays.
class AutoDestructParticleSystem : public qw::Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    qw::Ref<qw::ParticleSystem> particles;
};
