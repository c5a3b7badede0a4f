#include <emscripten.h>

#include "platform/system/display_awake.hpp"

namespace {

// The page holds the wake lock, where the browser offers one, while the page is shown.
EM_JS(void, qw_page_keep_awake, (int awake), {
    if (Module.qwKeepAwake) Module.qwKeepAwake(awake != 0);
});

}  // namespace

namespace qw {

void KeepDisplayAwake(bool awake) {
    qw_page_keep_awake(awake ? 1 : 0);
}

}  // namespace qw
