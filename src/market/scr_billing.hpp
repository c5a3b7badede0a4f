#pragma once
#include "platform/core/component.hpp"

// A carrot-pack button: the pack's carrots go to the balance, stored at once.
class scr_billing : public qw::Component {
  public:
    int amount = 0;

    void Purchase();
};
