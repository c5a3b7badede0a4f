/*
 * Moves its own transform toward a target in the x/y plane. Goal works out the wanted position,
 * LateUpdate eases toward it each frame and Snap jumps there. Goal starts from the current
 * position, so an axis that isn't followed stays put unless a limit moves it, and z is left alone.
 */
#include "platform/render/camera_follow_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"

namespace qw {

Vector3 CameraFollow2D::Goal() const {
    Vector3 p = transform().position();
    GameObject* t = target.get();
    if (!t) return p;
    const Vector3 tp = t->transform().position();
    if (followX) p.x = tp.x + offset.x;
    if (followY) p.y = tp.y + offset.y;
    // std::clamp needs a low bound no greater than the high one, so limits entered the wrong way
    // round are ordered first.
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
    // With damping 0.15 and dt 0.15, k is 1 - 1/e, about 0.63.
    const Vector3 p = transform().position();
    transform().SetPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, p.z});
}

void CameraFollow2D::Snap() {
    if (target) transform().SetPosition(Goal());
}

}  // namespace qw

QW_COMPONENT(qw::CameraFollow2D) {
    type.QW_FIELD(target)
        .QW_FIELD(damping)
        .QW_FIELD(offset)
        .QW_FIELD(followX)
        .QW_FIELD(followY)
        .QW_FIELD(limitX)
        .QW_FIELD(minX)
        .QW_FIELD(maxX)
        .QW_FIELD(limitY)
        .QW_FIELD(minY)
        .QW_FIELD(maxY)
        .QW_METHOD(Snap);
}
