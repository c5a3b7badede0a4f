#pragma once
#include "platform/core/component.hpp"

// Grows a ring towards its target size, ever more slowly.
class scr_scaleRing : public qw::Component {
  public:
    float targetScale = 1;
    float speed = 1;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    float currentScale = 0;
};
