/*
 * Holds the run's mode and season and reacts to pause requests. Start sets up a repeating
 * SeasonCheck, which compares the bunny's score with seasonFlag, moves on to the next season and
 * raises SeasonChanged for its listeners.
 */
#include "run/scr_sceneManager.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/saturating.hpp"
#include "platform/input/input.hpp"
#include "platform/system/screen.hpp"
#include "run/scr_btnPause.hpp"
#include "run/scr_player.hpp"
#include "shared/control_choice.hpp"

namespace {
constexpr int kSeasonHeight = 250;
constexpr float kSeasonCheckInterval = 10;
}  // namespace

QW_COMPONENT(scr_sceneManager) {
    type.QW_FIELD(touchController).QW_FIELD(seasonFlag).QW_METHOD(ChangeSeason).QW_METHOD(SeasonCheck);
    type.QW_STATIC(gameMode);
    type.QW_STATIC(lbl_tutorialLimit);
    type.QW_STATIC(currentSeason);
}

void scr_sceneManager::Awake() {
    qw::Screen::SetSleepTimeout(qw::SleepTimeout::NeverSleep);
    // The season is static, so the last run's value would otherwise carry over.
    currentSeason = Season::spring;
}

void scr_sceneManager::Start() {
    if (ControlChoice::currentController == ControlChoice::controlType::touch)
        if (qw::GameObject* controls = touchController.get()) controls->SetActive(true);
    seasonFlag = kSeasonHeight;
    // On game time, so a paused run checks nothing.
    InvokeRepeating("SeasonCheck", 0, kSeasonCheckInterval);
}

void scr_sceneManager::ChangeSeason() {
    const int s = static_cast<int>(currentSeason);
    // Values 0 to 2 step on by one; 3 wraps round to spring.
    currentSeason = s > 2 ? Season::spring : static_cast<Season>(s + 1);
}

void scr_sceneManager::SeasonCheck() {
    const scr_player* bunny = scr_player::instance();
    if (!bunny) return;
    if (seasonFlag < bunny->score) {
        // One season per check: at score 600 the flag goes from 250 to 500, and the next check
        // takes it to 750. The season changes before the event so that listeners read the new one.
        ChangeSeason();
        SeasonChanged.Raise();
        seasonFlag = qw::SaturatingAdd(seasonFlag, kSeasonHeight);
    }
}

void scr_sceneManager::Update() {
    const bool pause =
        qw::Input::GetKeyDown(qw::KeyCode::Escape) || qw::Input::GetKeyDown(qw::KeyCode::Pause);
    if (gameMode == mode::ingame && pause) scr_btnPause::FlipPause();
}

void scr_sceneManager::OnApplicationFocus(bool focused) {
    // Losing focus only pauses; getting it back does not resume the run.
    if (!focused && gameMode == mode::ingame && !scr_btnPause::IsPaused()) scr_btnPause::SetPaused(true);
}
