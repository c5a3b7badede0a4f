/*
 * Prepares the menu scene and picks the player's first panel: Start frees the cursor, sets the
 * shared mode to menu, keeps the screen awake and activates the panel. Later moves between panels
 * are made by the panels themselves.
 */
#include "menu/scr_mainMenu.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/input/input.hpp"
#include "platform/system/application.hpp"
#include "platform/system/cursor.hpp"
#include "platform/system/screen.hpp"
#include "profile/scr_dayCheck.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_sceneManager.hpp"

void scr_mainMenu::Start() {
    qw::Cursor::SetVisible(true);
    qw::Cursor::SetLockState(qw::CursorLockMode::None);
    scr_sceneManager::gameMode = mode::menu;
    qw::Screen::SetSleepTimeout(qw::SleepTimeout::NeverSleep);
    // First-time play is tested before the day, so a new player gets the control choice even on a
    // new day; that panel then opens the bonus itself.
    qw::Ref<qw::GameObject>& panel = scr_playerProfile::firstTimePlaying    ? controllerMenu
                                     : scr_dayCheck::DaysPassedCheck() >= 1 ? dailyBonusMenu
                                                                            : GRP_main;
    if (qw::GameObject* shown = panel.get()) shown->SetActive(true);
}

void scr_mainMenu::Update() {
    if (qw::Input::GetKeyDown(qw::KeyCode::Escape)) qw::Application::Quit();
}

void scr_mainMenu::OnApplicationFocus(bool focused) {
    if (!focused) scr_playerProfile::SaveCarrots();
}

QW_COMPONENT(scr_mainMenu) {
    type.QW_FIELD(controllerMenu).QW_FIELD(dailyBonusMenu).QW_FIELD(GRP_main);
}
