/*
 * Adds a sine-sized step along the object's own y at each physics step; distance bounds one step,
 * not the whole travel.
 */
#include "presentation/scr_upDown.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "presentation/own_axes.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_upDown) {
    type.QW_FIELD(speed).QW_FIELD(distance);
}

void scr_upDown::FixedUpdate() {
    if (MotionPreference::reduced) return;
    presentation::TranslateSelf(transform(), {0, distance * std::sin(speed * qw::Time::time()), 0});
}
