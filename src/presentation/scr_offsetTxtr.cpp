/*
 * Scrolls a material's texture by setting its offset to accumulated time multiplied by speed: 2
 * seconds at speed 0.1 give 0.2.
 */
#include "presentation/scr_offsetTxtr.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"

QW_COMPONENT(scr_offsetTxtr) {
    type.QW_FIELD(speedX).QW_FIELD(speedY);
}

void scr_offsetTxtr::Start() {
    if (qw::Renderer* r = GetComponent<qw::Renderer>()) mat = &r->material;
}

void scr_offsetTxtr::Update() {
    tick += qw::Time::deltaTime();
    if (mat) mat->mainTextureOffset = {tick * speedX, tick * speedY};
}
