#pragma once
#include "platform/core/component.hpp"

// Eases towards a point, slowing as it nears it; hidden, it jumps back to where it started.
class scr_translateToTarget : public qw::Component {
  public:
    qw::Vector3 destination;
    float speed = 1;
    bool localTransform = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    qw::Vector3 originalPosition;
};
