/*
 * Holds a body's settings and motion as plain fields that the setters change without touching the
 * simulation; positions go through the transform instead. OnEnable joins the current PhysicsWorld
 * and OnDisable leaves it.
 */
#include "platform/physics/rigidbody2d.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/physics/physics_body.hpp"
#include "platform/physics/physics_world.hpp"

namespace qw {

// The move fields and body_ keep their initialisers, so a copy starts with no pending move and a
// null body_.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      velocity_(o.velocity_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      drag_(o.drag_),
      bullet_(o.bullet_) {}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    bodyType_ = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
}

Vector2 Rigidbody2D::position() const {
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
}

void Rigidbody2D::AddForce(Vector2 impulse) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // An impulse of (6, 0) on mass 2 adds (3, 0). The floor is repeated because the "mass" field
    // is bound straight to mass_, bypassing SetMass.
    velocity_ += impulse / std::max(mass_, kMinMass);
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (bodyType_ == RigidbodyType2D::Static) {
        SetPosition(target);  // nothing to sweep: it simply stands there from the next step on
        return;
    }
    moving_ = true;
    moveTarget_ = target;
    // A second call before the step replaces both the target and this start.
    moveFrom_ = position();
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->Attach(*this);
}

void Rigidbody2D::OnDisable() {
    moving_ = false;
    // Null if no world was current at OnEnable. The body's own world is asked, since current() may
    // be a newer one by now.
    if (body_) body_->world->Detach(*this);
}

}  // namespace qw

QW_COMPONENT(qw::Rigidbody2D) {
    type.Field("bodyType", &Self::bodyType_)
        .Field("velocity", &Self::velocity_)
        .Field("gravityScale", &Self::gravityScale_)
        .Field("mass", &Self::mass_)
        .Field("drag", &Self::drag_)
        .Field("bullet", &Self::bullet_);
}
