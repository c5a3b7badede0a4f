#pragma once
#include "platform/core/component.hpp"

// Travels up with the view, keeping its x and z.
class scr_boundary : public qw::Component {
  public:
    static void Register();
    void Update() override;
};
