#pragma once
#include "platform/core/component.hpp"
#include "shared/game_types.hpp"

// Eases the sky toward the current season's colour.
class scr_seasonBG : public qw::Component {
  public:
    static qw::Color SkyColour(Season season);

    void Update() override;
};
