#include "run/scr_water.hpp"

#include "platform/core/registry.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/effect_spawn.hpp"

namespace {
// The bunny's layers while falling and while rising.
constexpr int kFallingLayer = 9;
constexpr int kRisingLayer = 12;
}  // namespace

void scr_water::Register() {
    qw::Registry::Type<scr_water>("scr_water")
        .Field("prtcl_dive", &scr_water::prtcl_dive)
        .Field("choiceDialogBox", &scr_water::choiceDialogBox)
        .Field("falls", &scr_water::falls);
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
}
