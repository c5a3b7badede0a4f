#include "presentation/scr_rotateLeftRight.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "presentation/own_axes.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_rotateLeftRight) {
    type.QW_FIELD(speed);
}

void scr_rotateLeftRight::FixedUpdate() {
    if (MotionPreference::reduced) return;
    // Unscaled by the step: the sine's sum is what swings.
    presentation::RotateSelfZ(transform(), std::sin(speed * qw::Time::time()));
}
