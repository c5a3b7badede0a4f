/*
 * Moves an object along two independent sine waves, one for each axis. Start draws the speeds and
 * lengths once; each physics step then advances the phase and applies the offset from StepOffset,
 * through the body if there is one and otherwise through the transform.
 */
#include "run/scr_platformMoving.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/system/random.hpp"
#include "run/scr_sceneManager.hpp"

QW_COMPONENT(scr_platformMoving) {
    type.QW_FIELD(minSpeedX)
        .QW_FIELD(maxSpeedX)
        .QW_FIELD(minSpeedY)
        .QW_FIELD(maxSpeedY)
        .QW_FIELD(minLengthX)
        .QW_FIELD(maxLengthX)
        .QW_FIELD(minLengthY)
        .QW_FIELD(maxLengthY)
        .QW_FIELD(speedX)
        .QW_FIELD(speedY)
        .QW_FIELD(lengthX)
        .QW_FIELD(lengthY)
        .QW_FIELD(tick);
}

void scr_platformMoving::Awake() {
    rbody2D = GetComponent<qw::Rigidbody2D>();
}

void scr_platformMoving::Start() {
    speedX = qw::Random::Range(minSpeedX, maxSpeedX);
    speedY = qw::Random::Range(minSpeedY, maxSpeedY);
    lengthX = qw::Random::Range(minLengthX, maxLengthX);
    lengthY = qw::Random::Range(minLengthY, maxLengthY);
}

qw::Vector2 scr_platformMoving::StepOffset(float tick, float speedX, float speedY, float lengthX,
                                           float lengthY, float h) {
    // The sine scales a velocity, not a position: with length 2, h 0.02 and the sine at 1, the
    // step is 0.04 units. A speed of 0 keeps that axis still.
    return {lengthX * std::sin(tick * speedX) * h, lengthY * std::sin(tick * speedY) * h};
}

void scr_platformMoving::FixedUpdate() {
    // The phase advances in every mode, even when the step below is skipped.
    tick += 1;
    const mode m = scr_sceneManager::gameMode;
    if (m != mode::ingame && m != mode::menu) return;
    const qw::Vector2 offset = StepOffset(tick, speedX, speedY, lengthX, lengthY, qw::Time::fixedDeltaTime());
    if (qw::Rigidbody2D* body = rbody2D.get())
        body->MovePosition(body->position() + offset);
    else
        transform().Translate(offset);
}
