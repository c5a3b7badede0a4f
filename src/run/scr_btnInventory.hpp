#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/toggle.hpp"

// The market toggle: on shows the carrot market.
class scr_btnInventory : public qw::Component {
  public:
    static scr_btnInventory* instance();
    // The live market toggle, or null.
    static qw::Toggle* Toggle();

    qw::Ref<qw::Toggle> marketToggle;

    void Start() override;
};
