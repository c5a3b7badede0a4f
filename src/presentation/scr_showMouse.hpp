#pragma once
#include "platform/core/component.hpp"

// A free, visible pointer in scenes played with the mouse.
class scr_showMouse : public qw::Component {
  public:
    void Awake() override;
};
