#pragma once
#include "platform/core/component.hpp"

// Going away returns the game to the menu.
class scr_prtclOnDestroy : public qw::Component {
  public:
    void OnDestroy() override;
};
