/*
 * A round collider whose radius is stored in units before scaling; the default 0.5 is one unit
 * across at scale 1.
 */
#pragma once
#include "platform/physics/collider2d.hpp"

namespace qw {

class CircleCollider2D : public Collider2D {
    QW_REFLECTED;

  public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    const b2Shape& MakeShape(ShapeBuffer& buf, Vector2 scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace qw
