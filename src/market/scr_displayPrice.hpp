#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

// An item's price label: shows the price of the buy button it sits on or under.
class scr_displayPrice : public qw::Component {
  public:
    qw::Ref<qw::Text> txtMsh;

    void Start() override;
};
