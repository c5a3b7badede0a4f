/*
 * Each frame copies the main camera's y to the object, downward moves included; without a main
 * camera it stays put.
 */
#include "run/scr_boundary.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"

QW_COMPONENT(scr_boundary) {}

void scr_boundary::Update() {
    const qw::Camera* camera = qw::Camera::main();
    if (!camera) return;
    const qw::Vector3 p = transform().position();
    transform().SetPosition({p.x, camera->transform().position().y, p.z});
}
