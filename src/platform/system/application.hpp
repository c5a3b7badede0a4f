#pragma once
#include <string>
#include <string_view>

namespace qw {

enum class PlatformKind { IPhone, Android, Other };

struct ApplicationState {
    // Frames per second the loop paces itself to; zero or below: the loop's own default.
    int targetFrameRate = -1;
    PlatformKind platform = PlatformKind::Other;
    bool headless = false;  // addresses are logged instead of opened
    bool quitRequested = false;
    bool focused = true;
    std::string lastOpenedURL;  // what OpenURL was last asked for, opened or not
};

class Application {
  public:
    static ApplicationState& state();
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
    static PlatformKind platform() { return state().platform; }
    static bool isMobilePlatform() { return platform() != PlatformKind::Other; }
    static bool isFocused() { return state().focused; }
    // Hands a web address (or, on Android, a store address) to the system; anything else is
    // refused and logged. Headless runs only log.
    static void OpenURL(std::string_view url);
    // Asks the loop to stop after this frame.
    static void Quit() { state().quitRequested = true; }
    static bool quitRequested() { return state().quitRequested; }

    // The kind of the machine this build runs on: from SDL's platform name, and in the browser
    // from the page (a phone's browser is that phone).
    static PlatformKind DetectPlatform();
};

}  // namespace qw
