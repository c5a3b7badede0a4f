/*
 * Hands the button's press to the live settings screen, doing nothing when there is none.
 */
#include "settings/scr_btnSettings.hpp"

#include "platform/core/component_registration.hpp"
#include "settings/settings_screen.hpp"

void scr_btnSettings::OpenSettings() {
    if (SettingsScreen* screen = SettingsScreen::Instance()) screen->Open();
}

QW_COMPONENT(scr_btnSettings) {
    type.QW_METHOD(OpenSettings);
}
