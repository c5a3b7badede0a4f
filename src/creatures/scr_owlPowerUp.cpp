/*
 * Lets the bunny take the owl: a touch moves the bunny to the rising layer, spawns the stars,
 * raises the event and switches the owl off.
 */
#include "creatures/scr_owlPowerUp.hpp"

#include "creatures/pickup_rules.hpp"
#include "platform/core/component_registration.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/haptic_pulse.hpp"
#include "shared/physics_layers.hpp"

QW_COMPONENT(scr_owlPowerUp) {
    type.QW_FIELD(prtcl_owlStars).QW_FIELD(lbl_tutorial);
}

void scr_owlPowerUp::OnEnable() {
    ShowTutorialEarly(lbl_tutorial);
}

void scr_owlPowerUp::OnTriggerEnter2D(qw::GameObject& other) {
    if (!IsBunny(other)) return;
    // Up through the platforms for the whole flight.
    other.SetLayer(PhysicsLayers::kBunnyRising);
    if (qw::GameObject* fx = prtcl_owlStars.get()) {
        const qw::Vector3 p = transform().position();
        SpawnEffect(*fx, {p.x, p.y + 1, p.z});
    }
    // The bunny is already on the rising layer when listeners hear of this.
    OnOwlActivated.Raise();
    HapticPulse(HapticMoment::pickup);
    gameObject().SetActive(false);
}
