/*
 * Finds the renderer once in Start and rewrites its order each frame, so another value lasts until
 * the next update.
 */
#include "presentation/scr_sortingZ.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/renderer.hpp"

QW_COMPONENT(scr_sortingZ) {
    type.QW_FIELD(zOrder);
}

void scr_sortingZ::Start() {
    renderer = GetComponent<qw::Renderer>();
}

void scr_sortingZ::Update() {
    if (qw::Renderer* r = renderer.get()) r->sortingOrder = zOrder;
}
