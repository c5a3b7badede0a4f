/*
 * Resets the aspect of the camera on its own object once at start, if there is one.
 */
#include "presentation/scr_aspectNormalizeCamera.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"

QW_COMPONENT(scr_aspectNormalizeCamera) {}

void scr_aspectNormalizeCamera::Start() {
    if (qw::Camera* c = GetComponent<qw::Camera>()) c->ResetAspect();
}
