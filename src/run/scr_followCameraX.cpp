/*
 * Each frame sets x to the camera's x divided by 1.3: a camera at 13 puts the object at 10.
 */
#include "run/scr_followCameraX.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"

QW_COMPONENT(scr_followCameraX) {}

void scr_followCameraX::Update() {
    const qw::Camera* camera = qw::Camera::main();
    if (!camera) return;
    const qw::Vector3 p = transform().position();
    transform().SetPosition({camera->transform().position().x / 1.3f, p.y, p.z});
}
