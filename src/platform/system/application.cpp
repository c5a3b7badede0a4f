#include "platform/system/application.hpp"

#include <SDL.h>

#include "platform/system/log.hpp"
#include "platform/system/url_policy.hpp"

namespace qw {

ApplicationState& Application::state() {
    static ApplicationState s = [] {
        ApplicationState initial;
        initial.platform = DetectPlatform();
        return initial;
    }();
    return s;
}

void Application::OpenURL(std::string_view url) {
    ApplicationState& s = state();
    s.lastOpenedURL.assign(url);
    // A store address where there is no such store: said once, nothing opened.
    if (IsStoreURL(url) && !IsOpenableURL(url, s.platform)) {
        Debug::Log("No app store on this platform, not opening " + s.lastOpenedURL);
        return;
    }
    if (!IsOpenableURL(url, s.platform)) {
        Debug::LogError("Refused to open \"" + s.lastOpenedURL + "\": not a web address");
        return;
    }
    if (s.headless) {
        Debug::Log("Open URL (headless, not opened): " + s.lastOpenedURL);
        return;
    }
    // Desktops without a handler for the scheme just say so.
    if (SDL_OpenURL(s.lastOpenedURL.c_str()) != 0)
        Debug::LogError("Could not open " + s.lastOpenedURL + ": " + SDL_GetError());
}

}  // namespace qw
