#include "seasons/scr_weatherManager.hpp"

#include "platform/core/component_registration.hpp"
#include "run/scr_sceneManager.hpp"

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
    const std::size_t previous = season == 0 ? currentWeather.size() - 1 : season - 1;
    if (qw::GameObject* old = currentWeather[previous].get()) old->SetActive(false);
    if (qw::GameObject* now = currentWeather[season].get()) now->SetActive(true);
}
