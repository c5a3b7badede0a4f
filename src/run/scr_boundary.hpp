#pragma once
#include "platform/core/component.hpp"

// Travels up with the view, keeping its x and z.
class scr_boundary : public qw::Component {
  public:
    void Update() override;
};
