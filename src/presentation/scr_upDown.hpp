#pragma once
#include "platform/core/component.hpp"

// Bobs up and down along its own axes, a step per physics step.
class scr_upDown : public qw::Component {
  public:
    float speed = 1;
    float distance = 0.05f;

    void FixedUpdate() override;
};
