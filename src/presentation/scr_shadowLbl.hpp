#pragma once
#include "platform/core/component.hpp"

// A label's shadow: shows the words of the world label on its parent.
class scr_shadowLbl : public qw::Component {
  public:
    // Throws qw::ConfigError when either label is missing: the scene is broken.
    void Start() override;
};
