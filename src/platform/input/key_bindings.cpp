/*
 * Keeps the player's three chosen keys free of clashes and turns keys into names and back. TryBind
 * tests a key against the reserved ones, then against the other actions, and writes through the
 * reference that Of returns. The bindings are static, so a change counts from the next key event.
 */
#include "platform/input/key_bindings.hpp"

#include <SDL_keyboard.h>

namespace qw {

namespace {

// The unknown scancode is refused as well, so TryBind cannot leave an action without a key.
bool KeptByTheGame(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_UNKNOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

SDL_Scancode& KeyBindings::Of(Action action) {
    switch (action) {
        case Action::Left:
            return left;
        case Action::Right:
            return right;
        case Action::Pause:
            break;
    }
    return pause;
}

bool KeyBindings::TryBind(Action action, SDL_Scancode key) {
    if (KeptByTheGame(key)) return false;
    // The action itself is skipped, so binding it again to the key it already has succeeds.
    for (Action other : {Action::Left, Action::Right, Action::Pause})
        if (other != action && Of(other) == key) return false;
    Of(action) = key;
    return true;
}

void KeyBindings::Reset() {
    left = SDL_SCANCODE_LEFT;
    right = SDL_SCANCODE_RIGHT;
    pause = SDL_SCANCODE_ESCAPE;
}

std::string KeyBindings::Name(SDL_Scancode key) {
    return key == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(key));
}

SDL_Scancode KeyBindings::FromName(std::string_view name) {
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

}  // namespace qw
