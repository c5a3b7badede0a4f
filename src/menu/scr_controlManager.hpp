#pragma once
// The control type and the process-wide choice of it, shared by the profile load, the game state,
// the bunny's steering and the continue dialog.
#include "platform/core/component.hpp"

class scr_controlManager : public qw::Component {
  public:
    enum class controlType { touch = 0, gamepad = 1, tilt = 2 };

    static controlType currentController;

    static void Register();
};
