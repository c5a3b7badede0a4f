/*
 * Sets the rotation outright from the bunny's x at 0.2 degrees per unit, so x = 10 gives 2 degrees
 * and nothing accumulates.
 */
#include "presentation/scr_bgRotate.hpp"

#include "platform/core/component_registration.hpp"
#include "run/scr_player.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_bgRotate) {}

void scr_bgRotate::Update() {
    if (MotionPreference::reduced) return;
    const scr_player* bunny = scr_player::instance();
    if (!bunny) return;
    transform().SetLocalRotation(qw::Quaternion::AngleZ(0.2f * bunny->transform().position().x));
}
