#include "run/scr_water.hpp"

#include "platform/core/component_registration.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/effect_spawn.hpp"
#include "shared/haptic_pulse.hpp"

namespace {
// The bunny's layers while falling and while rising.
constexpr int kFallingLayer = 9;
constexpr int kRisingLayer = 12;
}  // namespace

QW_COMPONENT(scr_water) {
    type.QW_FIELD(prtcl_dive).QW_FIELD(choiceDialogBox).QW_FIELD(falls);
}

void scr_water::OnTriggerEnter2D(qw::GameObject& other) {
    const int layer = other.layer();
    if (layer != kFallingLayer && layer != kRisingLayer) return;
    if (scr_sceneManager::gameMode != mode::ingame) return;
    const qw::Vector3 at = other.transform().position();
    if (qw::GameObject* dive = prtcl_dive.get()) SpawnEffect(*dive, {at.x, at.y + 1, 0});
    if (qw::GameObject* dialog = choiceDialogBox.get()) dialog->SetActive(true);
    scr_sceneManager::gameMode = mode::dead;
    ++falls;
    HapticPulse(HapticMoment::fall);
}
