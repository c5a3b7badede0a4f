#include <emscripten.h>

#include "platform/system/haptics.hpp"

namespace {

// Asked for once the frame's work is done: the browser takes a fraction of a millisecond to start
// a vibration, which the update need not wait for (the pulse starts well within the same frame).
EM_JS(void, qw_page_vibrate, (int milliseconds), {
    if (navigator.vibrate) queueMicrotask(function() { navigator.vibrate(milliseconds); });
});

}  // namespace

namespace qw {

void Vibrate(int milliseconds) {
    qw_page_vibrate(milliseconds);
}

}  // namespace qw
