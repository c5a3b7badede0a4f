#include "creatures/pickup_rules.hpp"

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
    if (qw::GameObject* o = label.get()) o->SetActive(BunnyScore() < scr_sceneManager::lbl_tutorialLimit);
}
