#pragma once
#include "platform/core/component.hpp"
#include "shared/game_types.hpp"

// A power-up's icon in the inventory: dimmed, once, when it first shows and is not bought.
class scr_activatedIcon : public qw::Component {
  public:
    productID ID = productID::whale;

    void Start() override;
};
