/*
 * Caches its transform and renderer in Start, then turns by speed times the frame time, so the
 * rate does not depend on the frame rate.
 */
#include "presentation/scr_rotate.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "presentation/own_axes.hpp"

QW_COMPONENT(scr_rotate) {
    type.QW_FIELD(speed);
}

void scr_rotate::Start() {
    pUpTransform = &transform();
    renderer = GetComponent<qw::Renderer>();
}

void scr_rotate::Update() {
    const qw::Renderer* r = renderer.get();
    // Out of sight the angle stands still and is not caught up later.
    if (!pUpTransform || !r || !r->isVisible()) return;
    presentation::RotateSelfZ(*pUpTransform, speed * qw::Time::deltaTime());
}
