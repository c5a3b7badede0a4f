/*
 * Copies the layer name to its renderer once at start; without one nothing happens.
 */
#include "presentation/scr_layerID.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/renderer.hpp"

QW_COMPONENT(scr_layerID) {
    type.QW_FIELD(layerID);
}

void scr_layerID::Start() {
    if (qw::Renderer* r = GetComponent<qw::Renderer>()) r->sortingLayerName = layerID;
}
