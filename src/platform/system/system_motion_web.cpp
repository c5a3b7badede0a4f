#include <emscripten.h>

#include "platform/system/system_motion.hpp"

namespace {

EM_JS(int, qw_page_prefers_reduced_motion, (), {
    return (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
});

}  // namespace

namespace qw {

bool SystemPrefersReducedMotion() {
    return qw_page_prefers_reduced_motion() != 0;
}

}  // namespace qw
