/*
 * Applies a control choice everywhere it shows. The methods for the three types and
 * KeepControlChoice all go through Choose, which sets the shared current choice, stores it as
 * three flags, moves the marker, updates the icons on the opening buttons and closes the panel.
 * Start lights the current marker and collects those buttons once, before ShowChoiceOnOpeners
 * needs them.
 */
#include "menu/scr_controlManager.hpp"

#include <cstddef>

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

void scr_controlManager::Start() {
    SetMarker(currentController, true);
    FindOpeners();
    ShowChoiceOnOpeners();
}

void scr_controlManager::FindOpeners() {
    qw::World* world = qw::World::current();
    if (!world) return;
    std::vector<qw::Button*> buttons;
    for (qw::GameObject* root : world->roots()) root->GetComponentsInChildren(buttons, true);
    // A button counts as an opener when its click is bound to ActivateControllerMenu on this
    // component or on its object, so no separate list has to be kept. The method is matched as
    // text, and buttons created after Start are not found.
    for (qw::Button* button : buttons)
        for (const qw::UiBinding& b : button->onClick.bindings())
            if ((b.target == handle() || b.target == gameObject().handle()) &&
                b.method == "ActivateControllerMenu")
                if (qw::Image* picture = button->GetComponent<qw::Image>()) openers_.emplace_back(picture);
}

void scr_controlManager::ShowChoiceOnOpeners() {
    const auto index = static_cast<std::size_t>(currentController);
    if (index >= selectionBox.size()) return;
    const qw::GameObject* marker = selectionBox[index].get();
    // The marker must be a direct child of the object that carries the choice's Image; without
    // that parent or Image the openers keep the sprite they have.
    const qw::GameObject* choice = marker ? marker->parent() : nullptr;
    const qw::Image* icon = choice ? choice->GetComponent<qw::Image>() : nullptr;
    if (!icon) return;
    for (const qw::Ref<qw::Image>& opener : openers_)
        if (qw::Image* picture = opener.get()) picture->sprite = icon->sprite;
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

void scr_controlManager::KeepControlChoice() {
    // Choosing the current type again stores the same flags, closes the panel and still lets a
    // first-time player go on to the bonus.
    Choose(currentController);
}

void scr_controlManager::Choose(controlType chosen) {
    currentController = chosen;
    // The profile load reads these back in its own order; they are written in this one.
    ProfileKeys::SetBool(ProfileKeys::kTiltController, chosen == controlType::tilt);
    ProfileKeys::SetBool(ProfileKeys::kGamepadController, chosen == controlType::gamepad);
    ProfileKeys::SetBool(ProfileKeys::kTouchController, chosen == controlType::touch);
    // Each type's marker is set, on or off, so the old one goes out: choosing gamepad turns touch
    // and tilt off.
    for (controlType type : {controlType::touch, controlType::gamepad, controlType::tilt})
        SetMarker(type, type == chosen);
    ShowChoiceOnOpeners();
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
        .QW_METHOD(ActivateTilt)
        .QW_METHOD(KeepControlChoice);
}
