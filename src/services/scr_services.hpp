#pragma once
// The game's signed-in flag, which gates the unlock reports.
#include "platform/core/component.hpp"

class scr_services : public qw::Component {
  public:
    // Set by a successful sign-in, cleared by a sign-out; false at launch.
    static bool gameServiceConnected;
};
