#include "platform/render/camera_follow_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"

namespace qw {

Vector3 CameraFollow2D::Goal() const {
    Vector3 p = transform().position();
    GameObject* t = target.get();
    if (!t) return p;
    const Vector3 tp = t->transform().position();
    if (followX) p.x = tp.x + offset.x;
    if (followY) p.y = tp.y + offset.y;
    if (limitX) p.x = std::clamp(p.x, std::min(minX, maxX), std::max(minX, maxX));
    if (limitY) p.y = std::clamp(p.y, std::min(minY, maxY), std::max(minY, maxY));
    return p;
}

void CameraFollow2D::LateUpdate() {
    if (!target) return;
    const Vector3 goal = Goal();
    const float dt = Time::deltaTime();
    if (damping <= 0) {
        transform().SetPosition(goal);
        return;
    }
    // Frame-rate independent easing.
    const float k = 1.0f - std::exp(-dt / damping);
    const Vector3 p = transform().position();
    transform().SetPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, p.z});
}

void CameraFollow2D::Snap() {
    if (target) transform().SetPosition(Goal());
}

void RegisterCameraFollow2D() {
    Registry::Type<CameraFollow2D>("CameraFollow2D")
        .Field("target", &CameraFollow2D::target)
        .Field("damping", &CameraFollow2D::damping)
        .Field("offset", &CameraFollow2D::offset)
        .Field("followX", &CameraFollow2D::followX)
        .Field("followY", &CameraFollow2D::followY)
        .Field("limitX", &CameraFollow2D::limitX)
        .Field("minX", &CameraFollow2D::minX)
        .Field("maxX", &CameraFollow2D::maxX)
        .Field("limitY", &CameraFollow2D::limitY)
        .Field("minY", &CameraFollow2D::minY)
        .Field("maxY", &CameraFollow2D::maxY)
        .Method("Snap", &CameraFollow2D::Snap);
}

}  // namespace qw
