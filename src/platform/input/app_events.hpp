#pragma once
// Keeps the application and screen facades in step with the system's events: quit requests,
// focus, the window's size and the display's orientation. The input reader, which drains the
// event queue, hands every event here.
#include <SDL_events.h>
#include <SDL_video.h>

#include "platform/system/screen.hpp"

namespace qw {

class Engine;

// Focus changes also reach the behaviours, through the engine, at the start of the next frame.
void HandleApplicationEvent(const SDL_Event& event, Engine* engine);
// The same for a focus change that does not come from the system (a script's).
void ChangeApplicationFocus(bool focused, Engine* engine);

ScreenOrientation OrientationFromSdl(int sdlOrientation);

// Size in pixels, point scale and density of the window's display; the cursor and keep-awake
// wishes are pushed to it too. Phones also read the display's orientation.
void SyncScreenWithWindow(SDL_Window* window);

}  // namespace qw
