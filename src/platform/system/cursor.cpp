#include "platform/system/cursor.hpp"

#include <SDL.h>

namespace qw {

Cursor::State& Cursor::state() {
    static State s;
    return s;
}

void Cursor::SetVisible(bool visible) {
    state().visible = visible;
    Apply();
}

void Cursor::SetLockState(CursorLockMode mode) {
    state().lockState = mode;
    Apply();
}

void Cursor::Apply() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    const State& s = state();
    // A locked pointer is hidden and reports motion only, as on every desktop game.
    SDL_SetRelativeMouseMode(s.lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    if (w) SDL_SetWindowMouseGrab(w, s.lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(s.visible && s.lockState != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace qw
