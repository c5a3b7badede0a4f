#pragma once
#include "platform/core/component.hpp"

// Makes its drawable fully opaque again each time it is shown, keeping its hue, so a message that
// was faded out last time is readable when it comes back.
class scr_resetAlpha : public qw::Component {
  public:
    void OnEnable() override;
};
