#pragma once
// Moves on to another scene once its sprite has faded past fully opaque (the fade itself is
// another component's work; this one only watches the alpha).
#include <string>

#include "platform/core/component.hpp"

class scr_fader : public qw::Component {
  public:
    std::string warpToLvl;

    void Update() override;
};
