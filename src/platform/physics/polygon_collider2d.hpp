#pragma once
#include <vector>

#include "platform/physics/collider2d.hpp"
#include "platform/physics/polygon_outline.hpp"

namespace qw {

// A convex outline (units, relative to the object). A concave one is simulated as its convex
// hull; beyond eight points only the first eight count.
class PolygonCollider2D : public Collider2D {
    QW_REFLECTED;

  public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D&) = default;

    const std::vector<Vector2>& points() const { return points_.points; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    const b2Shape& MakeShape(ShapeBuffer& buf, Vector2 scale) const override;

  private:
    PolygonOutline points_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace qw
