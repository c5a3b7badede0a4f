#pragma once
// The settings button of the menu and the pause panel: opens the settings screen over them.
#include "platform/core/component.hpp"

class scr_btnSettings : public qw::Component {
  public:
    void OpenSettings();

  private:
    QW_REFLECTED;
};
