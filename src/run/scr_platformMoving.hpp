#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/rigidbody2d.hpp"

// A platform that drifts back and forth through its own body while the game runs.
class scr_platformMoving : public qw::Component {
  public:
    float minSpeedX = 0, maxSpeedX = 0, minSpeedY = 0, maxSpeedY = 0;
    float minLengthX = 1, maxLengthX = 1, minLengthY = 1, maxLengthY = 1;
    float speedX = 0, speedY = 0;  // radians per physics step
    float lengthX = 0, lengthY = 0;
    float tick = 0;
    qw::Ref<qw::Rigidbody2D> rbody2D;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The displacement of one physics step of length h at phase tick.
    static qw::Vector2 StepOffset(float tick, float speedX, float speedY, float lengthX, float lengthY,
                                  float h);
};
