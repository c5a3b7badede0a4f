#include <SDL.h>
#include <emscripten.h>

// Called by the page when it is hidden or shown again: the same events a phone's system sends
// when the app goes to the background and comes back, so a run pauses.
extern "C" EMSCRIPTEN_KEEPALIVE void qw_page_hidden(int hidden) {
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
}
