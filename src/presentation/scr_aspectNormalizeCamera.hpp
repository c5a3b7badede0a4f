#pragma once
#include "platform/core/component.hpp"

// Gives its camera the screen's own shape back.
class scr_aspectNormalizeCamera : public qw::Component {
  public:
    void Start() override;
};
