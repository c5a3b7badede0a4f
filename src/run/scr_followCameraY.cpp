/*
 * Copies the camera object's height onto this object every frame and keeps its own x and z;
 * without a camera object it stays where it is.
 */
#include "run/scr_followCameraY.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"

QW_COMPONENT(scr_followCameraY) {
    type.QW_FIELD(cameraTransform);
}

void scr_followCameraY::Start() {
    if (qw::Camera* camera = qw::Camera::main()) cameraTransform = camera->gameObject().ref();
}

void scr_followCameraY::Update() {
    const qw::GameObject* camera = cameraTransform.get();
    if (!camera) return;
    const qw::Vector3 p = transform().position();
    transform().SetPosition({p.x, camera->transform().position().y, p.z});
}
