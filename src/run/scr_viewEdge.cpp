/*
 * Moves the object each frame to a side edge of the main camera's view, and leaves it alone when
 * there is no main camera.
 */
#include "run/scr_viewEdge.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"

QW_COMPONENT(scr_viewEdge) {
    type.QW_FIELD(side).QW_FIELD(inset).QW_FIELD(viewSize);
}

// With centre 0, half height 30, aspect 0.5 and inset 2, the right edge is 13 and the left -13.
float ViewEdgeX(float centreX, float halfHeight, float aspect, float side, float inset) {
    const float s = side < 0 ? -1.0f : 1.0f;
    return centreX + s * (halfHeight * aspect - inset);
}

void scr_viewEdge::Update() {
    const qw::Camera* camera = qw::Camera::main();
    if (!camera) return;
    const float half = viewSize > 0 ? viewSize : camera->orthographicSize;
    const qw::Vector3 p = transform().position();
    transform().SetPosition(
        {ViewEdgeX(camera->transform().position().x, half, camera->aspect(), side, inset), p.y, p.z});
}
