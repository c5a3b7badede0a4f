/*
 * A rectangular collider whose size is stored in units before scaling; the default 1 by 1 box is
 * 0.25 m square at scale 1.
 */
#pragma once
#include "platform/physics/collider2d.hpp"

namespace qw {

class BoxCollider2D : public Collider2D {
    QW_REFLECTED;

  public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    const b2Shape& MakeShape(ShapeBuffer& buf, Vector2 scale) const override;

  private:
    Vector2 size_{1, 1};
};

}  // namespace qw
