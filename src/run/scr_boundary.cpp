#include "run/scr_boundary.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/camera.hpp"

void scr_boundary::Register() {
    qw::Registry::Type<scr_boundary>("scr_boundary");
}

void scr_boundary::Update() {
    const qw::Camera* camera = qw::Camera::main();
    if (!camera) return;
    const qw::Vector3 p = transform().position();
    transform().SetPosition({p.x, camera->transform().position().y, p.z});
}
