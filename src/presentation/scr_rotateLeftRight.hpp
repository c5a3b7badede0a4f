#pragma once
#include "platform/core/component.hpp"

// Swings back and forth about its own z axis, a step per physics step.
class scr_rotateLeftRight : public qw::Component {
  public:
    float speed = 1;

    void FixedUpdate() override;
};
