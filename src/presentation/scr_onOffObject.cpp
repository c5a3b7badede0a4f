/*
 * Each physics step compares the player's height with two bounds and switches the target. With
 * bounds 10 and 20, height 15 shows it, 25 hides it, and 5 leaves it as it was.
 */
#include "presentation/scr_onOffObject.hpp"

#include "platform/core/component_registration.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_onOffObject) {
    type.QW_FIELD(myObject).QW_FIELD(yEnable).QW_FIELD(yDisable);
}

void scr_onOffObject::FixedUpdate() {
    const scr_player* bunny = scr_player::instance();
    qw::GameObject* target = myObject.get();
    if (!bunny || !target) return;
    const float b = bunny->transform().position().y;
    // Exactly at either bound nothing changes.
    if (b > yEnable && b < yDisable)
        target->SetActive(true);
    else if (b > yDisable)
        target->SetActive(false);
}
