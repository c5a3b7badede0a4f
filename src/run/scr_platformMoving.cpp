#include "run/scr_platformMoving.hpp"

#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/system/random.hpp"
#include "run/scr_sceneManager.hpp"

void scr_platformMoving::Register() {
    qw::Registry::Type<scr_platformMoving>("scr_platformMoving")
        .Field("minSpeedX", &scr_platformMoving::minSpeedX)
        .Field("maxSpeedX", &scr_platformMoving::maxSpeedX)
        .Field("minSpeedY", &scr_platformMoving::minSpeedY)
        .Field("maxSpeedY", &scr_platformMoving::maxSpeedY)
        .Field("minLengthX", &scr_platformMoving::minLengthX)
        .Field("maxLengthX", &scr_platformMoving::maxLengthX)
        .Field("minLengthY", &scr_platformMoving::minLengthY)
        .Field("maxLengthY", &scr_platformMoving::maxLengthY)
        .Field("speedX", &scr_platformMoving::speedX)
        .Field("speedY", &scr_platformMoving::speedY)
        .Field("lengthX", &scr_platformMoving::lengthX)
        .Field("lengthY", &scr_platformMoving::lengthY)
        .Field("tick", &scr_platformMoving::tick);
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
    return {lengthX * std::sin(tick * speedX) * h, lengthY * std::sin(tick * speedY) * h};
}

void scr_platformMoving::FixedUpdate() {
    tick += 1;
    const mode m = scr_sceneManager::gameMode;
    if (m != mode::ingame && m != mode::menu) return;
    const qw::Vector2 offset = StepOffset(tick, speedX, speedY, lengthX, lengthY, qw::Time::fixedDeltaTime());
    if (qw::Rigidbody2D* body = rbody2D.get())
        body->MovePosition(body->position() + offset);
    else
        transform().Translate(offset);
}
