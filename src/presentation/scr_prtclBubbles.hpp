#pragma once
#include "platform/core/component.hpp"

// Puts its particle effect behind the rest of its layer.
class scr_prtclBubbles : public qw::Component {
  public:
    void Start() override;
};
