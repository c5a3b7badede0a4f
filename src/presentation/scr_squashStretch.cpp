/*
 * Drives the height from a rectified sine of the clock, between minSize and minSize + extraSize,
 * and derives the width from it. OnEnable varies the tuning, and Start measures the size that the
 * width is balanced around.
 */
#include "presentation/scr_squashStretch.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/system/random.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_squashStretch) {
    type.QW_FIELD(speed).QW_FIELD(extraSize).QW_FIELD(minSize);
}

void scr_squashStretch::OnEnable() {
    // Each showing drifts the tuning a little, so a row of them never breathes in step.
    extraSize += qw::Random::Range(-0.02f, 0.02f);
    minSize += qw::Random::Range(-0.02f, 0.02f);
    speed += qw::Random::Range(-0.1f, 0.1f);
}

void scr_squashStretch::Start() {
    originalSize = std::fabs(transform().localScale().x);
}

void scr_squashStretch::FixedUpdate() {
    if (MotionPreference::reduced) return;
    // The width answers the height of the step before: with originalSize 1, a height of 1.05 gives
    // a width of 0.95.
    const float previousHeight = transform().localScale().y;
    transform().SetLocalScale({2 * originalSize - previousHeight,
                               minSize + extraSize * std::fabs(std::sin(speed * qw::Time::time())), 1});
}
