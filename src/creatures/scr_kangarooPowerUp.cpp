/*
 * Lets the bunny take the kangaroo: a touch spawns the stars, raises the event that others act on,
 * and switches the object off.
 */
#include "creatures/scr_kangarooPowerUp.hpp"

#include "creatures/pickup_rules.hpp"
#include "platform/core/component_registration.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/haptic_pulse.hpp"

QW_COMPONENT(scr_kangarooPowerUp) {
    type.QW_FIELD(prtcl_kangarooStars).QW_FIELD(lbl_tutorial);
}

void scr_kangarooPowerUp::OnEnable() {
    ShowTutorialEarly(lbl_tutorial);
}

void scr_kangarooPowerUp::OnTriggerEnter2D(qw::GameObject& other) {
    // Both bunny layers count, so it can be taken while rising or falling.
    if (!IsBunny(other)) return;
    if (qw::GameObject* fx = prtcl_kangarooStars.get()) {
        const qw::Vector3 p = transform().position();
        SpawnEffect(*fx, {p.x, p.y + 1, p.z});
    }
    // Raised while this object is still active.
    OnKangarooActivated.Raise();
    HapticPulse(HapticMoment::pickup);
    // Back when its platform brings it back.
    gameObject().SetActive(false);
}
