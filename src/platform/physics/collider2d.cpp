/*
 * Ties a collider to the physics world: enabling attaches it, disabling detaches it, and edits in
 * between reach the live fixture. The world sets fixture_ and body_ together and clears them
 * together, so a null in either means the collider is not simulated and a setter only stores its
 * value for the next attach.
 */
#include "platform/physics/collider2d.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "platform/core/component_registration.hpp"
#include "platform/physics/physics_body.hpp"
#include "platform/physics/physics_units.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/shape_buffer.hpp"

namespace qw {

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (body_) body_->world->Reshape(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!body_) return false;
    // Transforms written since the last step must reach the bodies first, or the test would use
    // the old place.
    body_->world->SyncTransforms();
    return fixture_->TestPoint(ToMetres(point));
}

Bounds2D Collider2D::bounds() const {
    b2AABB box;
    if (body_) {
        body_->world->SyncTransforms();
        fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    } else {
        const Transform& t = transform();
        const Vector3 s = t.lossyScale();
        ShapeBuffer buf;
        // The pose a body of its own would get, with degrees turned into radians.
        const b2Transform xf(ToMetres(t.position().xy()), b2Rot(t.eulerZ() * Mathf::Deg2Rad));
        MakeShape(buf, {s.x, s.y}).ComputeAABB(&box, xf, 0);
    }
    return {ToUnits(box.lowerBound), ToUnits(box.upperBound)};
}

void Collider2D::OnEnable() {
    // With no world yet nothing happens here; a world built later attaches the colliders already
    // enabled.
    if (PhysicsWorld* w = PhysicsWorld::current()) w->Attach(*this);
}

void Collider2D::OnDisable() {
    // Goes to the world that holds the body, which need not be the current one.
    if (body_) body_->world->Detach(*this);
}

}  // namespace qw

QW_COMPONENT(qw::Collider2D) {
    type.Field("isTrigger", &Self::isTrigger_).Field("offset", &Self::offset_).Range(-1000, 1000);
}
