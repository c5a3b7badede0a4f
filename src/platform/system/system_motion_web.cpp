/*
 * Evaluates the media query afresh on each call; a page without matchMedia counts as no
 * preference.
 */
#include <emscripten.h>

#include "platform/system/system_motion.hpp"

namespace qw {

bool SystemPrefersReducedMotion() {
    return emscripten_run_script_int(
               "(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : "
               "0") != 0;
}

}  // namespace qw
