#pragma once
#include "platform/core/component.hpp"

// Tilts a background piece with the bunny's sideways position.
class scr_bgRotate : public qw::Component {
  public:
    void Update() override;
};
