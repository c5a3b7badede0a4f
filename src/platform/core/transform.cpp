/*
 * Stores local values only and works out world ones by recursing through the owner's parents on
 * each call, with no cache. World setters convert into the parent's space and then store locally.
 * Each setter stamps the transform from one shared counter, which is what version() and clock()
 * report.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace qw {

namespace {
std::uint64_t g_transformClock = 1;

// The conjugate, which equals the inverse only for unit quaternions.
Quaternion Inverse(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}
// An axis with zero scale yields 0 instead of infinity or NaN.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::Touch() {
    ownVersion_ = ++g_transformClock;
}

std::uint64_t Transform::clock() {
    return g_transformClock;
}

// Stamps come from one rising counter, so the largest along the chain changes whenever any link is
// written: own 5 under a parent at 9 gives 9.
std::uint64_t Transform::version() const {
    std::uint64_t v = ownVersion_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent())
        v = std::max(v, p->transform().ownVersion_);
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Scale, then rotate, then move: with scale 2, no rotation and position x = 3, local x = 1 becomes
// 5.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 scaled = Vector3::Scale(local, localScale_);
    const Vector3 inParent = localRotation_ * scaled + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes the outermost parent first, then the steps above in reverse: (5 - 3) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return SafeDivide(Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    localRotation_ = par ? Inverse(par->rotation()) * q : q;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& me = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == me.parent()) return;
    for (GameObject* a = target; a; a = a->parent())
        if (a == &me) return;  // never under its own descendant
    // Read before the link changes, since both depend on the current parent. The local scale is
    // left alone, so the world size may change.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    me.world().Reparent(me, target);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        // The local values are the same but the world ones may differ, so caches need a new stamp.
        Touch();
    }
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children().size());
}
Transform& Transform::GetChild(int i) const {
    return owner_->children().at(static_cast<std::size_t>(i))->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? &c->transform() : nullptr;
}

}  // namespace qw
