#pragma once
#include "platform/core/component.hpp"

// Removes an effect's object once it has played out; a looping effect stays.
class AutoDestructParticleSystem : public qw::Component {
  public:
    void LateUpdate() override;
};
