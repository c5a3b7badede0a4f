#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The way back from the not-enough-carrots page to the market's pages.
class scr_cancelNotEnough : public qw::Component {
  public:
    qw::Ref<qw::GameObject> GRP_store;
    qw::Ref<qw::GameObject> GRP_items;
    qw::Ref<qw::GameObject> GRP_notEnoughCarrots;

    // The press, from a world collider or bound to the button's click.
    void OnMouseDown() override;
};
