#include "platform/physics/contact_filter.hpp"

#include <box2d/b2_fixture.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace qw {

namespace {
const Collider2D& ColliderOf(b2Fixture* f) {
    return *reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

bool ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const GameObject& oa = ColliderOf(a).gameObject();
    const GameObject& ob = ColliderOf(b).gameObject();
    const int la = oa.layer(), lb = ob.layer();
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return false;
    if (((masks_[static_cast<std::size_t>(la)] >> lb) & 1u) == 0) return false;
    // A child's collider under a moving body belongs to that body: it must not push it.
    const Rigidbody2D* ra = oa.GetComponentInParent<Rigidbody2D>();
    return ra == nullptr || ra != ob.GetComponentInParent<Rigidbody2D>();
}

}  // namespace qw
