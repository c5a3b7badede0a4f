#include <emscripten.h>

#include "platform/engine/engine.hpp"
#include "platform/input/app_events.hpp"
#include "platform/system/application.hpp"

// Called by the page when it is hidden or shown again: the game hears what a phone's app hears
// going to the background and coming back, so a run pauses.
extern "C" EMSCRIPTEN_KEEPALIVE void qw_page_hidden(int hidden) {
    // The canvas may have lost the keyboard focus long before (a tap outside it, the start
    // overlay): the page was still showing, and leaving it must be heard as a change.
    if (hidden) qw::Application::state().focused = true;
    qw::ChangeApplicationFocus(hidden == 0, qw::Engine::current());
}
