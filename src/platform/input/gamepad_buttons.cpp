/*
 * Turns game-controller button events into key presses and releases on the input state, so a pad
 * drives the same key handling as a keyboard.
 */
#include "platform/input/gamepad_buttons.hpp"

#include <optional>

namespace qw {

namespace {

std::optional<KeyCode> KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Pause;
        default:
            return std::nullopt;
    }
}

}  // namespace

void ApplyGamepadButton(InputState& state, const SDL_ControllerButtonEvent& event) {
    const std::optional<KeyCode> key = KeyOf(event.button);
    // A button without a matching key leaves the state untouched.
    if (!key) return;
    // Any type other than a press counts as a release.
    if (event.type == SDL_CONTROLLERBUTTONDOWN)
        state.PressKey(*key);
    else
        state.ReleaseKey(*key);
}

}  // namespace qw
