#pragma once
#include "platform/core/component.hpp"

// Breathes: the height swings with the clock and the width gives back what the height takes.
class scr_squashStretch : public qw::Component {
  public:
    float speed = 2;
    float extraSize = 0.05f;
    float minSize = 1;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    float originalSize = 1;
};
