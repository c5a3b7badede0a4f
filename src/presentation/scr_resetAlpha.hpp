#pragma once
#include "platform/core/component.hpp"

// Makes its drawable fully opaque again whenever it is shown.
class scr_resetAlpha : public qw::Component {
  public:
    void OnEnable() override;
};
