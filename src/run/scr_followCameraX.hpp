#pragma once
#include "platform/core/component.hpp"

// A background layer that drifts sideways more slowly than the view.
class scr_followCameraX : public qw::Component {
  public:
    void Update() override;
};
