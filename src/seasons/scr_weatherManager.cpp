/*
 * Swaps weather objects when the scene manager's season event fires, and compares the motion
 * preference with the last applied state each frame. The two paths are separate: one switches
 * objects on and off, the other changes only the alpha of their particle materials.
 */
#include "seasons/scr_weatherManager.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/effects/particle_system.hpp"
#include "run/scr_sceneManager.hpp"
#include "shared/motion_preference.hpp"

QW_COMPONENT(scr_weatherManager) {
    type.QW_FIELD(currentWeather).QW_METHOD(ChangeSeason);
}

void scr_weatherManager::Start() {
    scr_sceneManager::SeasonChanged.Add(this, &scr_weatherManager::ChangeSeason);
}

void scr_weatherManager::OnDestroy() {
    scr_sceneManager::SeasonChanged.Remove(this, &scr_weatherManager::ChangeSeason);
}

void scr_weatherManager::ChangeSeason() {
    const auto season = static_cast<std::size_t>(scr_sceneManager::currentSeason) % currentWeather.size();
    // Only the season just before is switched off, which relies on seasons advancing one at a
    // time; season 0 wraps back to 3.
    const std::size_t previous = season == 0 ? currentWeather.size() - 1 : season - 1;
    if (qw::GameObject* old = currentWeather[previous].get()) old->SetActive(false);
    if (qw::GameObject* now = currentWeather[season].get()) now->SetActive(true);
}

void scr_weatherManager::Update() {
    if (MotionPreference::reduced != hidden_) Hide(MotionPreference::reduced);
}

void scr_weatherManager::Hide(bool hide) {
    hidden_ = hide;
    std::vector<qw::ParticleSystem*> systems;
    for (const auto& weather : currentWeather)
        if (qw::GameObject* o = weather.get()) o->GetComponentsInChildren(systems, true);
    if (hide) alphas_.clear();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        qw::Color& color = systems[i]->material.color;
        if (hide) {
            alphas_.push_back(color.a);
            color.a = 0;
        } else if (i < alphas_.size()) {
            // Alphas are matched by position, so the systems must be gathered in the same order as
            // when they were hidden.
            color.a = alphas_[i];
        }
    }
}
