#pragma once
#include "platform/core/component.hpp"

// Rides on each copy of an effect made by SpawnEffect. Once everything in it has played out it
// switches its object off: the copy leaves the scene, drawn and updated no more, and waits
// there to be taken again, so a recurring effect never allocates in play.
class PooledEffect : public qw::Component {
  public:
    void LateUpdate() override;

    // Whether any particles or sounds of the object or its active children are still going.
    static bool Playing(const qw::GameObject& effect);
};
