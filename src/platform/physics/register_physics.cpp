#include "platform/physics/register_physics.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/polygon_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace qw {

void RegisterPhysicsTypes() {
    Rigidbody2D::Register();
    Collider2D::Register();  // before the shapes, which name it as their base
    BoxCollider2D::Register();
    CircleCollider2D::Register();
    PolygonCollider2D::Register();
}

}  // namespace qw
