#pragma once
#include "platform/core/component.hpp"

// Showing the object shows everything below it too, whatever was hidden when it was put away.
class scr_activateChildrenOnEnable : public qw::Component {
  public:
    void OnEnable() override;
};
