/*
 * Adds a small sine-sized step to the position every frame, so the path is the sum of the steps.
 * Awake keeps the scene's position before OnEnable first restores it, which also drops the drift
 * gathered during an earlier showing.
 */
#include "presentation/scr_moveUpDown.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/system/random.hpp"
#include "presentation/own_axes.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_moveUpDown) {
    type.QW_FIELD(minSpeedX)
        .QW_FIELD(maxSpeedX)
        .QW_FIELD(minSpeedY)
        .QW_FIELD(maxSpeedY)
        .QW_FIELD(limitX)
        .QW_FIELD(limitY);
}

void scr_moveUpDown::Awake() {
    myTransform = &transform();
    originalPosition = transform().localPosition();
}

void scr_moveUpDown::OnEnable() {
    transform().SetLocalPosition(originalPosition);
}

void scr_moveUpDown::Start() {
    speedX = qw::Random::Range(minSpeedX, maxSpeedX);
    speedY = qw::Random::Range(minSpeedY, maxSpeedY);
}

void scr_moveUpDown::Update() {
    // The step is not scaled by frame time: with the clock stopped, the sine would repeat one
    // value and push the object steadily away.
    if (!(qw::Time::timeScale() > 0) || !myTransform || MotionPreference::reduced) return;
    const float t = qw::Time::time();
    presentation::TranslateSelf(*myTransform,
                                {limitX * std::sin(t * speedX), limitY * std::sin(t * speedY), 0});
}
