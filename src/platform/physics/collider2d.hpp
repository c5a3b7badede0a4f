#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class b2Fixture;
class b2Shape;

namespace qw {

class Rigidbody2D;
class PhysicsWorld;
struct PhysicsBody;
struct ShapeBuffer;

// A world-space box around a collider, in units.
struct Bounds2D {
    Vector2 min{};
    Vector2 max{};
    Vector2 center() const { return (min + max) * 0.5f; }
};

// A 2D shape on the object's Rigidbody2D, or on an implicit static body of its own that follows
// the transform. It takes part in the simulation while it is enabled and its object active; its
// size follows the object's scale.
class Collider2D : public Component {
    QW_REFLECTED;

  public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point (units) lies inside the shape where the object now stands.
    bool OverlapPoint(Vector2 point) const;
    // The shape's extent where the object now stands (from its transform when not simulated).
    Bounds2D bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

  protected:
    Collider2D() = default;
    // Copies get the geometry, not the fixture.
    Collider2D(const Collider2D& o) : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_) {}

    // The shape in metres, relative to the body, for the object's scale, built into buf.
    virtual const b2Shape& MakeShape(ShapeBuffer& buf, Vector2 scale) const = 0;
    // Size, radius or points changed: the simulated shape follows at once.
    void ShapeChanged();

    bool isTrigger_ = false;
    Vector2 offset_{};

  private:
    friend class PhysicsWorld;
    b2Fixture* fixture_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace qw
