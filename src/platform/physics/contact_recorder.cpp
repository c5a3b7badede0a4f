/*
 * Turns the contacts Box2D reports as begun into queue entries of two object handles and a trigger
 * flag.
 */
#include "platform/physics/contact_recorder.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/collider2d.hpp"
#include "platform/physics/sensor_sweep.hpp"

namespace qw {

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const auto& ca = *reinterpret_cast<const Collider2D*>(fa->GetUserData().pointer);
    const auto& cb = *reinterpret_cast<const Collider2D*>(fb->GetUserData().pointer);
    // One sensor is enough to make the pair a trigger entry; solid pairs are queued without asking
    // the sweep.
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    if (sensor && sweep_.Holds(ca, cb)) return;
    queue_.push_back({ca.gameObject().handle(), cb.gameObject().handle(), sensor});
}

}  // namespace qw
