/*
 * Turns SDL key events into the game's key states and the keyboard's share of the steering. An
 * event passes through ApplyKeyEvent in three steps: the raw scancode is noted, the pause binding
 * is applied, then KeyFromSdl finds the game key. The axis is recomputed from the held keys rather
 * than from the event, so overlapping presses come out right.
 */
#include "platform/input/keyboard.hpp"

#include "platform/input/key_bindings.hpp"

namespace qw {

std::optional<KeyCode> KeyFromSdl(const SDL_Keysym& key) {
    // The player's steering keys stand for the arrows, so everything that steers by them follows.
    if (key.scancode == KeyBindings::left) return KeyCode::LeftArrow;
    if (key.scancode == KeyBindings::right) return KeyCode::RightArrow;
    // An arrow that gets here is no longer bound to its own side. Without this line the switch on
    // sym below would still let it steer.
    if (key.sym == SDLK_LEFT || key.sym == SDLK_RIGHT) return std::nullopt;  // given away
    switch (key.scancode) {
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return std::nullopt;
    }
}

void ApplyKeyEvent(InputState& state, const SDL_KeyboardEvent& event) {
    // Noted before any mapping, so keys the game has no code for count too; of two first presses
    // in a frame the later one stays.
    if (event.type == SDL_KEYDOWN && event.repeat == 0) state.lastKeyDown = event.keysym.scancode;
    // There is no return after this block, because the pause key may have a second meaning:
    // Escape, by default, sets both Pause and Escape.
    if (event.keysym.scancode == KeyBindings::pause) {
        if (event.type == SDL_KEYDOWN)
            state.PressKey(KeyCode::Pause);
        else if (event.type == SDL_KEYUP)
            state.ReleaseKey(KeyCode::Pause);
    }
    const std::optional<KeyCode> key = KeyFromSdl(event.keysym);
    if (!key) return;
    if (event.type == SDL_KEYDOWN)
        state.PressKey(*key);  // auto-repeat presses a held key again, which counts for nothing
    else if (event.type == SDL_KEYUP)
        state.ReleaseKey(*key);
    UpdateKeyboardAxis(state);
}

void UpdateKeyboardAxis(InputState& state) {
    auto held = [&](KeyCode k) { return state.keys[static_cast<std::size_t>(k)]; };
    const bool left = held(KeyCode::LeftArrow) || held(KeyCode::A);
    const bool right = held(KeyCode::RightArrow) || held(KeyCode::D);
    // Both sides held give 1 - 1 = 0; letting go of the right one then gives 0 - 1 = -1.
    state.steering.keys = static_cast<float>(right) - static_cast<float>(left);
}

}  // namespace qw
