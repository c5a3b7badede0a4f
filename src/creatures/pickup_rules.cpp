#include "creatures/pickup_rules.hpp"

#include "platform/render/text_mesh.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/physics_layers.hpp"

bool IsBunny(const qw::GameObject& other) {
    return other.layer() == PhysicsLayers::kBunnyFalling || other.layer() == PhysicsLayers::kBunnyRising;
}

int BunnyScore() {
    const scr_player* bunny = scr_player::instance();
    return bunny ? bunny->score : 0;
}

void ShowTutorialEarly(const qw::Ref<qw::GameObject>& label) {
    KeepTutorialLabelClear(label);
    if (qw::GameObject* o = label.get()) o->SetActive(BunnyScore() < scr_sceneManager::lbl_tutorialLimit);
}

namespace {

// The run's displays (pause, height, speed bar, carrots, the market button) reach this far down
// the interface's 1920-unit-high frame, with a little air under the carrot counter.
constexpr float kDisplaysDepth = 480;

void FitLabels(qw::GameObject& o) {
    if (qw::TextMesh* words = o.GetComponent<qw::TextMesh>()) words->viewFit = {true, kDisplaysDepth};
    for (qw::GameObject* child : o.children()) FitLabels(*child);
}

}  // namespace

void KeepTutorialLabelClear(const qw::Ref<qw::GameObject>& label) {
    if (qw::GameObject* o = label.get()) FitLabels(*o);
}
