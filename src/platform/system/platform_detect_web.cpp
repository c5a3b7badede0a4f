#include <emscripten.h>

#include "platform/system/application.hpp"

namespace {

// A touch-first browser (a coarse pointer and no hover) is a phone's: 1 on Apple's, 2 on
// any other, 0 elsewhere.
EM_JS(int, qw_page_phone_kind, (), {
    if (typeof matchMedia != 'function') return 0;
    if (!matchMedia('(pointer: coarse) and (hover: none)').matches) return 0;
    var agent = navigator.userAgent;
    return agent.indexOf('iPhone') >= 0 || agent.indexOf('iPad') >= 0 || agent.indexOf('iPod') >= 0 ? 1 : 2;
});

}  // namespace

namespace qw {

PlatformKind Application::DetectPlatform() {
    switch (qw_page_phone_kind()) {
        case 1:
            return PlatformKind::IPhone;
        case 2:
            return PlatformKind::Android;
        default:
            return PlatformKind::Other;
    }
}

}  // namespace qw
