#pragma once
// A screen that moves on to another scene as soon as the pointer or a finger is let go.
#include <string>

#include "platform/core/component.hpp"

class scr_tapAnywhere : public qw::Component {
  public:
    std::string warpToLvl;

    void Update() override;
};
