#include <emscripten.h>

#include "platform/system/screen.hpp"

// Called by the page when it lays out: the safe-area insets of the canvas, in its pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void qw_page_safe_area(float top, float right, float bottom, float left) {
    qw::Screen::state().safeInsets = {top, right, bottom, left};
}
