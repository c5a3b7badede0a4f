/*
 * Builds the Box2D circle from the radius, the offset and the object's scale, and asks for a
 * reshape when the radius is set.
 */
#include "platform/physics/circle_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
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
    // Radius 0.5 at scale (2, -3) gives 0.5 * 3 * 0.25 = 0.375 m; the lower bound keeps a zero
    // radius or scale from collapsing the circle to a point.
    buf.circle.m_radius = std::max(std::fabs(radius_) * s * kMetresPerUnit, b2_linearSlop);
    buf.circle.m_p = ToMetres({offset_.x * scale.x, offset_.y * scale.y});
    return buf.circle;
}

}  // namespace qw

QW_COMPONENT(qw::CircleCollider2D, qw::Collider2D) {
    type.Field("radius", &Self::radius_).Range(0, 1000);
}
