/*
 * Handles the bunny's contact with the water in a single trigger callback, which shows the
 * effects, moves the game mode from ingame to dead and counts the fall.
 */
#include "run/scr_water.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/haptic_pulse.hpp"
#include "shared/physics_layers.hpp"

QW_COMPONENT(scr_water) {
    type.QW_FIELD(prtcl_dive).QW_FIELD(choiceDialogBox).QW_FIELD(falls);
}

void scr_water::OnTriggerEnter2D(qw::GameObject& other) {
    const int layer = other.layer();
    if (layer != PhysicsLayers::kBunnyFalling && layer != PhysicsLayers::kBunnyRising) return;
    // The mode becomes dead below, so another contact before it returns to ingame stops here and
    // the fall counts once.
    if (scr_sceneManager::gameMode != mode::ingame) return;
    const qw::Vector3 at = other.transform().position();
    if (qw::GameObject* dive = prtcl_dive.get()) SpawnEffect(*dive, {at.x, at.y + 1, 0});
    if (qw::GameObject* dialog = choiceDialogBox.get()) dialog->SetActive(true);
    scr_sceneManager::gameMode = mode::dead;
    qw::CountUp(falls);
    HapticPulse(HapticMoment::fall);
}
