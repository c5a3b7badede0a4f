/*
 * Forwards point queries and gravity to the current physics world; with none, gravity reads as the
 * default and a new value is dropped, not kept for a later world.
 */
#include "platform/physics/physics2d.hpp"

namespace qw {

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask, float minDepth, float maxDepth) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->OverlapPoint(point, layerMask, minDepth, maxDepth) : nullptr;
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->SetGravity(g);
}

}  // namespace qw
