#include "platform/physics/polygon_collider2d.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/physics/physics_units.hpp"
#include "platform/physics/shape_buffer.hpp"

namespace qw {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_.points = std::move(points);
    ShapeChanged();
}

const b2Shape& PolygonCollider2D::MakeShape(ShapeBuffer& buf, Vector2 scale) const {
    // Points closer than Box2D's own welding distance are merged here first, so that the area
    // test below sees what Box2D will see.
    const float weld = b2_linearSlop * kUnitsPerMetre;
    Vector2 scaled[PolygonOutline::kMaxPoints];
    std::size_t n = 0;
    const std::size_t given = std::min(points_.points.size(), PolygonOutline::kMaxPoints);
    for (std::size_t i = 0; i < given; ++i) {
        const Vector2 p = points_.points[i];
        const Vector2 q{(p.x + offset_.x) * scale.x, (p.y + offset_.y) * scale.y};
        bool unique = true;
        for (std::size_t k = 0; k < n && unique; ++k) unique = Vector2::Distance(q, scaled[k]) >= weld;
        if (unique) scaled[n++] = q;
    }
    // Box2D gives up on an outline without area (a zero scale, points set from code) and makes
    // a large box instead, so that becomes a minimal box at the first point.
    if (n < 3 || LargestTriangleArea2(scaled, n) < 4 * weld * weld) {
        buf.polygon.SetAsBox(b2_linearSlop, b2_linearSlop, n > 0 ? ToMetres(scaled[0]) : b2Vec2(0, 0), 0.0f);
        return buf.polygon;
    }
    b2Vec2 pts[PolygonOutline::kMaxPoints];
    for (std::size_t i = 0; i < n; ++i) pts[i] = ToMetres(scaled[i]);
    buf.polygon.Set(pts, static_cast<int>(n));
    return buf.polygon;
}

}  // namespace qw

QW_COMPONENT(qw::PolygonCollider2D, qw::Collider2D) {
    type.Field("points", &Self::points_).Range(-1000, 1000);
}
