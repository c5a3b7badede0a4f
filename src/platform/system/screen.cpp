#include "platform/system/screen.hpp"

#include <SDL.h>

#include "platform/system/display_awake.hpp"

namespace qw {

ScreenState& Screen::state() {
    static ScreenState s;
    return s;
}

void Screen::SetSleepTimeout(int timeout) {
    state().sleepTimeout = timeout;
    Apply();
}

void Screen::Apply() {
    // Without a video subsystem (headless, tests) there is no display to keep awake.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    KeepDisplayAwake(state().sleepTimeout == SleepTimeout::NeverSleep);
}

void Screen::SetSize(int width, int height) {
    // A minimised window may report zero; keep divisions by the size safe.
    state().width = width > 0 ? width : 1;
    state().height = height > 0 ? height : 1;
}

}  // namespace qw
