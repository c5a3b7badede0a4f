#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Shows an object while the bunny is inside a band of heights, and hides it once above the band.
class scr_onOffObject : public qw::Component {
  public:
    qw::Ref<qw::GameObject> myObject;
    float yEnable = 0;
    float yDisable = 0;

    void FixedUpdate() override;
};
