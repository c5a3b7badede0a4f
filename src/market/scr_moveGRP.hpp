#pragma once
#include "platform/core/component.hpp"

// A page of the market panel: a shown page eases in to x = 0, a hidden one slides off to -300.
class scr_moveGRP : public qw::Component {
  public:
    float moveDirection = 1;  // 1 while shown

    void Update() override;
};
