#include "platform/system/application.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/app_events.hpp"
#include "platform/system/log.hpp"
#include "platform/system/screen.hpp"

namespace qw {
namespace {

class ApplicationTest : public testing::Test {
  protected:
    void SetUp() override {
        saved = Application::state();
        savedScreen = Screen::state();
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override {
        Application::state() = saved;
        Screen::state() = savedScreen;
        Debug::Clear();
        Debug::SetEcho(true);
    }
    ApplicationState saved;
    ScreenState savedScreen;
};

TEST_F(ApplicationTest, ThisMachineIsNeitherPhone) {
    EXPECT_EQ(Application::DetectPlatform(), PlatformKind::Other);
    EXPECT_FALSE(Application::isMobilePlatform());
}

TEST_F(ApplicationTest, OpenUrlHeadlessOnlyLogsAndRefusesOtherSchemes) {
    Application::state().headless = true;
    Application::OpenURL("https://example.org/quarnwick");
    Application::OpenURL("file:///etc/passwd");
    EXPECT_EQ(Application::state().lastOpenedURL, "file:///etc/passwd");
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{
                                  "[info] Open URL (headless, not opened): https://example.org/quarnwick",
                                  "[error] Refused to open \"file:///etc/passwd\": not a web address"}));
}

// A desktop has no app store: the store address is named in one info line and nothing opens, headless
// or not; a store address with a blank in it is still refused.
TEST_F(ApplicationTest, AStoreAddressWithoutAStoreIsOnlyNamed) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless);
        Debug::Clear();
        Application::state().headless = headless;
        Application::OpenURL("market://details?id=com.thistlecove.quarnwick");
        Application::OpenURL("market://details?id=x y");
        EXPECT_EQ(Application::state().lastOpenedURL, "market://details?id=x y");
        EXPECT_EQ(Debug::Lines(),
                  (std::vector<std::string>{
                      "[info] No app store on this platform, not opening "
                      "market://details?id=com.thistlecove.quarnwick",
                      "[error] Refused to open \"market://details?id=x y\": not a web address"}));
    }
}

TEST_F(ApplicationTest, OrientationFollowsTheDisplayOnPhonesOnly) {
    struct Case {
        int sdl;
        ScreenOrientation expected;
    };
    const Case cases[] = {
        {SDL_ORIENTATION_PORTRAIT, ScreenOrientation::Portrait},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, ScreenOrientation::PortraitUpsideDown},
        {SDL_ORIENTATION_LANDSCAPE, ScreenOrientation::LandscapeLeft},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, ScreenOrientation::LandscapeRight},
        {SDL_ORIENTATION_UNKNOWN, ScreenOrientation::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(OrientationFromSdl(c.sdl), c.expected) << c.sdl;

    SDL_Event turned{};
    turned.type = SDL_DISPLAYEVENT;
    turned.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    turned.display.data1 = SDL_ORIENTATION_LANDSCAPE;
    HandleApplicationEvent(turned, nullptr);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Unknown);  // a desktop monitor says nothing
    Application::state().platform = PlatformKind::Android;
    HandleApplicationEvent(turned, nullptr);
    EXPECT_TRUE(Screen::isLandscape());
}

TEST_F(ApplicationTest, ScreenSizeIsNeverZeroAndKeepAwakeIsRemembered) {
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);  // no video here: only remembered
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

}  // namespace
}  // namespace qw
