#pragma once
#include "platform/core/component.hpp"

// Drifts in a loose figure with speeds drawn once, from the same spot each time it is shown.
class scr_moveUpDown : public qw::Component {
  public:
    float minSpeedX = 0.5f;
    float maxSpeedX = 1;
    float minSpeedY = 0.5f;
    float maxSpeedY = 1;
    float limitX = 0.02f;
    float limitY = 0.02f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    float speedX = 0;
    float speedY = 0;
    qw::Transform* myTransform = nullptr;
    qw::Vector3 originalPosition;
};
