#include <emscripten.h>

#include "platform/system/haptics.hpp"

namespace {

EM_JS(void, qw_page_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

namespace qw {

void Vibrate(int milliseconds) {
    qw_page_vibrate(milliseconds);
}

}  // namespace qw
