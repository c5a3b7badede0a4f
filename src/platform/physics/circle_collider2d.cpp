#include "platform/physics/circle_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/physics/physics_units.hpp"
#include "platform/physics/shape_buffer.hpp"

namespace qw {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

const b2Shape& CircleCollider2D::MakeShape(ShapeBuffer& buf, Vector2 scale) const {
    // A circle stays round: the larger scale axis sets its size.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    buf.circle.m_radius = std::max(std::fabs(radius_) * s * kMetresPerUnit, b2_linearSlop);
    buf.circle.m_p = ToMetres({offset_.x * scale.x, offset_.y * scale.y});
    return buf.circle;
}

void CircleCollider2D::Register() {
    Registry::Type<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius_);
}

}  // namespace qw
