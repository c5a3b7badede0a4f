/*
 * Turns the platform name SDL reports at run time into a PlatformKind.
 */
#include <SDL.h>

#include <string_view>

#include "platform/system/application.hpp"

namespace qw {

PlatformKind Application::DetectPlatform() {
    const std::string_view name = SDL_GetPlatform();
    // An iPad also reports "iOS", so it counts as IPhone.
    if (name == "iOS") return PlatformKind::IPhone;
    if (name == "Android") return PlatformKind::Android;
    return PlatformKind::Other;
}

}  // namespace qw
