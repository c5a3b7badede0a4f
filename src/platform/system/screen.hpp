#pragma once

namespace qw {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Values for Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The parts of the screen, in pixels from each edge, that a notch, rounded corners or a home bar
// cover: the interface keeps clear of them. Zero where the system reports none.
struct SafeInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool none() const { return top <= 0 && right <= 0 && bottom <= 0 && left <= 0; }
};

// What is known about the screen. The window side writes the drawable size here as the window
// changes; headless runs keep the render surface's size; tests write whatever they need.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    // Drawable pixels per window coordinate: above 1 on high-density displays.
    float pointScale = 1.0f;
    float dpi = 0.0f;  // 0 when the display does not say
    // Desktops report none; phones report the way the device is held.
    ScreenOrientation orientation = ScreenOrientation::Unknown;
    int sleepTimeout = SleepTimeout::SystemSetting;
    SafeInsets safeInsets;
};

class Screen {
  public:
    static ScreenState& state();
    static int width() { return state().width; }
    static int height() { return state().height; }
    static float dpi() { return state().dpi; }
    static ScreenOrientation orientation() { return state().orientation; }
    static bool isLandscape() {
        const ScreenOrientation o = orientation();
        return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    }
    static int sleepTimeout() { return state().sleepTimeout; }
    static const SafeInsets& safeInsets() { return state().safeInsets; }
    // NeverSleep keeps the display awake while the game runs; anything else hands it back to the
    // system.
    static void SetSleepTimeout(int timeout);

    // Window side.
    static void SetSize(int width, int height);
    static void SetOrientation(ScreenOrientation o) { state().orientation = o; }
    // Pushes the keep-awake wish to the video layer; called again once a window exists, since
    // starting the video layer resets it.
    static void Apply();
};

}  // namespace qw
