/*
 * Overwrites the material colour once at start, alpha included; without a renderer nothing
 * happens.
 */
#include "presentation/scr_fontColor.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/renderer.hpp"

QW_COMPONENT(scr_fontColor) {
    type.QW_FIELD(xrwma);
}

void scr_fontColor::Start() {
    if (qw::Renderer* r = GetComponent<qw::Renderer>()) r->material.color = xrwma;
}
