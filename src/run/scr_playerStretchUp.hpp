#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "shared/game_types.hpp"

// An extra squash and stretch of the bunny's visual that follows its vertical speed; its scale
// multiplies the one the bunny gives itself.
class scr_playerStretchUp : public qw::Component {
  public:
    void Update() override;
};

// One frame of the stretch: the new local scale from the current one (x is read as a size).
qw::Vector3 StretchStep(qw::Vector3 scale, playerState state, float riseSpeed, float dt);
