#include "menu/scr_controlManager.hpp"

#include <cstddef>

#include "platform/core/component_registration.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

void scr_controlManager::Start() {
    SetMarker(currentController, true);
}

void scr_controlManager::ActivateControllerMenu() {
    if (qw::GameObject* menu = controllerMenu.get()) menu->SetActive(true);
}

void scr_controlManager::ActivateTouch() {
    Choose(controlType::touch);
}

void scr_controlManager::ActivateGamePad() {
    Choose(controlType::gamepad);
}

void scr_controlManager::ActivateTilt() {
    Choose(controlType::tilt);
}

void scr_controlManager::Choose(controlType chosen) {
    currentController = chosen;
    // The profile load reads these back in its own order; they are written in this one.
    ProfileKeys::SetBool(ProfileKeys::kTiltController, chosen == controlType::tilt);
    ProfileKeys::SetBool(ProfileKeys::kGamepadController, chosen == controlType::gamepad);
    ProfileKeys::SetBool(ProfileKeys::kTouchController, chosen == controlType::touch);
    for (controlType type : {controlType::touch, controlType::gamepad, controlType::tilt})
        SetMarker(type, type == chosen);
    if (qw::GameObject* menu = controllerMenu.get()) menu->SetActive(false);
    // A first-time player goes on to the daily bonus.
    if (scr_playerProfile::firstTimePlaying)
        if (qw::GameObject* bonus = dailyBonusMenu.get()) bonus->SetActive(true);
}

void scr_controlManager::SetMarker(controlType type, bool active) {
    const auto index = static_cast<std::size_t>(type);
    // A scene with fewer markers simply shows none for the missing types.
    if (index >= selectionBox.size()) return;
    if (qw::GameObject* marker = selectionBox[index].get()) marker->SetActive(active);
}

QW_COMPONENT(scr_controlManager) {
    type.QW_STATIC(currentController)
        .QW_FIELD(controllerMenu)
        .QW_FIELD(dailyBonusMenu)
        .QW_FIELD(selectionBox)
        .QW_METHOD(ActivateControllerMenu)
        .QW_METHOD(ActivateTouch)
        .QW_METHOD(ActivateGamePad)
        .QW_METHOD(ActivateTilt);
}
