#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "shared/game_types.hpp"

// Marks a market item as bought, once, when its object first becomes active.
class scr_activatePowerUp : public qw::Component {
  public:
    productID ID = productID::whale;
    qw::Ref<qw::GameObject> plaisio;  // the item's frame
    qw::Ref<qw::Text> lbl_activate;

    void Start() override;
};
