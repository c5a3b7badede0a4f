/*
 * Steps the page's world x each frame by moveDirection: 1 brings it in, and any other value takes
 * it out.
 */
#include "market/scr_moveGRP.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

QW_COMPONENT(scr_moveGRP) {
    type.QW_FIELD(moveDirection);
}

namespace {
constexpr float kHiddenX = -300;
constexpr float kSlideOut = 300;  // units per second
constexpr float kEaseIn = 8;      // of the remaining distance per second
constexpr float kRestWithin = 0.5f;
}  // namespace

void scr_moveGRP::Update() {
    const float dt = qw::Time::deltaTime();
    qw::Transform& t = transform();
    qw::Vector3 p = t.position();
    const float before = p.x;
    // From -300, a 0.02 s frame adds 48 and gives -252; the steps shrink until x is within 0.5,
    // then it becomes exactly 0, which scr_btnGRPitem tests for.
    if (moveDirection == 1)
        p.x = p.x < -kRestWithin ? p.x - kEaseIn * p.x * dt : 0;
    else
        p.x = p.x > kHiddenX ? p.x - kSlideOut * dt : kHiddenX;
    if (p.x != before) t.SetPosition(p);
}
