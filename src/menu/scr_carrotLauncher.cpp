/*
 * Sets up a repeating timer that copies one object at a random sideways offset.
 */
#include "menu/scr_carrotLauncher.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"

void scr_carrotLauncher::Start() {
    // The timer gets the method by name, so renaming Launch means changing this string as well.
    InvokeRepeating("Launch", firstDelay, interval);
}

void scr_carrotLauncher::Launch() {
    qw::GameObject* original = carrot.get();
    if (!original) return;
    qw::Vector3 at = transform().position();
    // With halfWidth 6 and the launcher at x 2, copies appear from -4 to 8.
    at.x += qw::Random::Range(-halfWidth, halfWidth);
    qw::Instantiate(*original, at, qw::Quaternion::identity());
}

QW_COMPONENT(scr_carrotLauncher) {
    type.QW_FIELD(carrot).QW_FIELD(firstDelay).QW_FIELD(interval).QW_FIELD(halfWidth).QW_METHOD(Launch);
}
