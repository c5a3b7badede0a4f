#include "platform/physics/box_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/physics/physics_units.hpp"
#include "platform/physics/shape_buffer.hpp"

namespace qw {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

const b2Shape& BoxCollider2D::MakeShape(ShapeBuffer& buf, Vector2 scale) const {
    // A box squashed flat by a zero scale would have no area, which Box2D cannot take.
    const float hx = std::max(std::fabs(size_.x * scale.x) * 0.5f * kMetresPerUnit, b2_linearSlop);
    const float hy = std::max(std::fabs(size_.y * scale.y) * 0.5f * kMetresPerUnit, b2_linearSlop);
    buf.polygon.SetAsBox(hx, hy, ToMetres({offset_.x * scale.x, offset_.y * scale.y}), 0.0f);
    return buf.polygon;
}

}  // namespace qw

QW_COMPONENT(qw::BoxCollider2D, qw::Collider2D) {
    type.Field("size", &Self::size_).Range(0, 1000);
}
