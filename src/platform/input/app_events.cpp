/*
 * Translates SDL events into changes of the application and screen state. HandleApplicationEvent
 * sorts them: quit and close requests go to Application, focus and background changes to
 * ChangeApplicationFocus, and size changes to SyncScreenWithWindow, which reads the current values
 * from the window instead of the event. Orientation arrives either by a display event or by that
 * same sync, and both convert it with OrientationFromSdl.
 */
#include "platform/input/app_events.hpp"

#include "platform/input/play_journal.hpp"

#include <SDL.h>

#include "platform/engine/engine.hpp"
#include "platform/system/application.hpp"
#include "platform/system/cursor.hpp"

namespace qw {

void ChangeApplicationFocus(bool focused, Engine* engine) {
    ApplicationState& app = Application::state();
    // Windows and phones both say it more than once (window focus, app background); the
    // behaviours hear each change once, and nothing for the focus the game starts with.
    if (app.focused == focused) return;
    // The state and the journal are updated even without an engine; a null engine only means that
    // no behaviour is told.
    app.focused = focused;
    PlayJournal::Note("focus", focused);
    if (engine) engine->QueueFocus(focused);
}

ScreenOrientation OrientationFromSdl(int sdlOrientation) {
    switch (sdlOrientation) {
        case SDL_ORIENTATION_PORTRAIT:
            return ScreenOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return ScreenOrientation::PortraitUpsideDown;
        // SDL names them by which side is up; we name them by where the phone's bottom went.
        case SDL_ORIENTATION_LANDSCAPE:
            return ScreenOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return ScreenOrientation::LandscapeRight;
        // Covers SDL's own unknown value as well as any number outside its enumeration.
        default:
            return ScreenOrientation::Unknown;
    }
}

void HandleApplicationEvent(const SDL_Event& event, Engine* engine) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ChangeApplicationFocus(false, engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ChangeApplicationFocus(true, engine);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ChangeApplicationFocus(true, engine);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ChangeApplicationFocus(false, engine);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so one
                // case serves both. A window id that no longer exists gives null, which the sync
                // ignores.
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SyncScreenWithWindow(SDL_GetWindowFromID(event.window.windowID));
                    break;
                default:
                    break;
            }
            break;
        case SDL_DISPLAYEVENT:
            // Desktop monitors report a fixed orientation that says nothing about the window.
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION && event.display.display == 0 &&
                Application::isMobilePlatform())
                Screen::SetOrientation(OrientationFromSdl(event.display.data1));
            break;
        default:
            break;
    }
}

void SyncScreenWithWindow(SDL_Window* window) {
    if (!window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    Screen::SetSize(pw, ph);
    ScreenState& s = Screen::state();
    // Pixels per window unit: a window 400 wide with 1200 pixels gives 3. A width of zero falls
    // back to 1, which avoids a division by zero.
    s.pointScale = w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    float ddpi = 0;
    // SDL returns 0 on success; on failure the previous density is kept.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) s.dpi = ddpi;
    if (display >= 0 && Application::isMobilePlatform())
        Screen::SetOrientation(OrientationFromSdl(SDL_GetDisplayOrientation(display)));
    // Comes after the size, scale and orientation have been stored.
    Screen::Apply();
    Cursor::Apply();
}

}  // namespace qw
