// Every modal screen read through the real pointer device: a click held over frames reaches its
// control, however long, while the screen takes each frame's input from the game.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/pointer_input.hpp"
#include "platform/sdk/house_ads.hpp"
#include "platform/sdk/house_ads_screen.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/sdk/services_panel_layout.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/modal_clicks.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// 25 achievements fill more than one page, which the next and previous controls need in order to
// have somewhere to go.
LocalGameServicesOptions ServiceOptions() {
    LocalGameServicesOptions options;
    options.displayName = "Hazel";
    for (int i = 0; i < 25; ++i) {
        std::string id = "a", title = "Hop ";
        options.achievements.push_back(
            {id.append(std::to_string(i)), title.append(std::to_string(i)), 0, ""});
    }
    options.leaderboards.push_back({"board", "Highest Hops"});
    return options;
}

HouseAdsOptions AdOptions() {
    HouseAdsOptions o;
    // Shorter than the 0.5 s that ShowVideo ticks, so the ad has loaded by the time it is shown.
    o.loadDelaySeconds = 0.1;
    o.videoSeconds = 5;
    return o;
}

// One control of one modal screen: how to open the screen, where the control is, what a click did.
struct Control {
    std::string name;
    std::function<void()> open;
    Rect rect;
    // Looks at the state the control changes, not at an event: for a close control, that the
    // screen is gone. It must therefore be false while the screen is open and not yet clicked.
    std::function<bool()> clicked;
};

class ModalScreenClicks : public ::testing::Test {
  protected:
    ModalScreenClicks() {
        // The echo setting belongs to Debug, not to this fixture, so the destructor turns it on
        // again for later tests.
        Debug::SetEcho(false);
        screen.width = kWidth;
        screen.height = kHeight;
        screen.pointScale = 1;
    }
    ~ModalScreenClicks() override { Debug::SetEcho(true); }

    // A frame as the game runs it: the devices, then each modal screen's turn.
    void Frame(const std::function<void()>& events = {}) {
        // The order matters: last frame's one-frame input is cleared first, then the events
        // arrive, then the overlay and the ad screen read them. Clearing after the events would
        // lose a press.
        state.BeginFrame();
        pointer.BeginFrame(state);
        if (events) events();
        overlay.CaptureInput(state, kWidth, kHeight);
        adsScreen.Intercept(state, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    }
    void Mouse(Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        // SDL counts mouse y down from the top while `at` counts up from the bottom, so y = 900 on
        // the 960 high screen is sent as 60.
        e.button.y = static_cast<Sint32>(static_cast<float>(kHeight) - at.y);
        pointer.Handle(state, e, screen);
    }
    void Finger(Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        // Down and up carry the same finger id, so the release ends the touch that the press
        // began.
        e.tfinger.fingerId = 77;
        // SDL gives finger positions as fractions of the window, also from the top: x = 270 of 540
        // is sent as 0.5.
        e.tfinger.x = at.x / static_cast<float>(kWidth);
        e.tfinger.y = 1.0f - at.y / static_cast<float>(kHeight);
        pointer.Handle(state, e, screen);
    }
    void Press(Vector2 at, bool finger) {
        finger ? Finger(SDL_FINGERDOWN, at) : Mouse(SDL_MOUSEBUTTONDOWN, at);
    }
    void Let(Vector2 at, bool finger) { finger ? Finger(SDL_FINGERUP, at) : Mouse(SDL_MOUSEBUTTONUP, at); }

    // Pressed at `from`, let go at `to` `apart` frames later (0: in the same frame), then two more frames.
    void Click(Vector2 from, Vector2 to, int apart, bool finger) {
        if (apart == 0) {
            // Both events arrive before the screens read the frame, so a press and release seen
            // together must still make a click.
            Frame([&] {
                Press(from, finger);
                Let(to, finger);
            });
        } else {
            Frame([&] { Press(from, finger); });
            // The frames in between bring no events, so the pointer device alone has to keep the
            // press alive. With `apart` at 3 the press frame is followed by two of these and then
            // the release.
            for (int i = 1; i < apart; ++i) Frame();
            Frame([&] { Let(to, finger); });
        }
        Frame();
        Frame();
    }

    void ShowVideo() {
        // Load, wait, show: the ad is ready only after its 0.1 s delay, so Show comes after the
        // Tick.
        ads.RewardBasedVideo().LoadAd({}, "v");
        ads.Tick(0.5);
        ads.RewardBasedVideo().Show();
    }

    std::vector<Control> Controls() {
        const ServicesPanelLayout panel = LayOutServicesPanel(kWidth, kHeight);
        auto achievements = [this] { services.ShowAchievementsUI(); };
        auto board = [this] { services.ShowLeaderboardUI("board"); };
        // The previous control can do something only from a later page, so this one turns the page
        // straight after opening.
        auto achievementsOnPage2 = [this] {
            services.ShowAchievementsUI();
            overlay.NextPage();
        };
        auto closed = [this] { return !overlay.IsOpen(); };
        // Pages count from 0, so 1 is the second page. IsOpen is asked too, so that a click which
        // shut the panel isn't taken for a page turn.
        auto onPage2 = [this] { return overlay.IsOpen() && overlay.Page() == 1; };
        auto onPage1 = [this] { return overlay.IsOpen() && overlay.Page() == 0; };
        return {
            {"achievements close", achievements, panel.close, closed},
            {"achievements next", achievements, panel.next, onPage2},
            {"achievements previous", achievementsOnPage2, panel.previous, onPage1},
            {"leaderboard close", board, panel.close, closed},
            {"ad placard close", [this] { ShowVideo(); },
             HouseAdsLayout::For({static_cast<float>(kWidth), static_cast<float>(kHeight)}).close,
             [this] { return !ads.PlacardUp(); }},
        };
    }

    void CloseAll() {
        overlay.Close();
        // The overlay is closed without asking, the placard only if it is up. The idle frame then
        // runs with both gone, so the next case starts from a settled state.
        if (ads.PlacardUp()) ads.ClosePlacard();
        Frame();
    }

    // Each object comes after the one it is built from, so the overlay and the ad screen are
    // destroyed before the services and ads they were given.
    test::TempDir dir;
    LocalGameServices services{dir.path() / "gs.sqlite", ServiceOptions()};
    LocalGameServicesOverlay overlay{services};
    HouseAds ads{AdOptions()};
    HouseAdsScreen adsScreen{ads};
    ScreenState screen;
    InputState state;
    PointerInput pointer;
};

TEST_F(ModalScreenClicks, AClickHeldAnyNumberOfFramesAnswersOnEveryControl) {
    // Five controls, two devices and four hold lengths make 40 clicks, all on one fixture, so each
    // must leave nothing behind for the next.
    for (const Control& c : Controls())
        for (const bool finger : {false, true})
            for (const int apart : {0, 1, 3, 9}) {
                std::string trace = c.name;
                trace.append(finger ? ", finger, " : ", mouse, ")
                    .append(std::to_string(apart))
                    .append(" frames");
                SCOPED_TRACE(trace);
                c.open();
                // An idle frame lets the screen open before the press, so the press isn't taken
                // for one from before.
                Frame();
                // Proves that the effect isn't there yet; without it a control that did nothing
                // could still pass.
                ASSERT_FALSE(c.clicked());
                Click(c.rect.center(), c.rect.center(), apart, finger);
                EXPECT_TRUE(c.clicked());
                EXPECT_EQ(state.touchCount, 0) << "nothing reaches the game";
                CloseAll();
            }
}

TEST_F(ModalScreenClicks, OnlyAPressAndReleaseBothOnTheControlAreAClick) {
    // Near a corner of the screen, away from the controls under test.
    const Vector2 off{5, 5};
    for (const Control& c : Controls())
        for (const bool finger : {false, true}) {
            std::string trace = c.name;
            SCOPED_TRACE(trace.append(finger ? ", finger" : ", mouse"));
            c.open();
            Frame();
            Click(off, c.rect.center(), 3, finger);
            EXPECT_FALSE(c.clicked()) << "pressed beside it";
            // Follows on the same open screen: the failed first try must neither have acted nor
            // left a half-finished click that this one could complete.
            Click(c.rect.center(), off, 3, finger);
            EXPECT_FALSE(c.clicked()) << "let go beside it";
            CloseAll();
        }
}

TEST_F(ModalScreenClicks, APressFromBeforeTheScreenOpenedIsNoClickOnIt) {
    for (const Control& c : Controls())
        for (const bool finger : {false, true}) {
            std::string trace = c.name;
            SCOPED_TRACE(trace.append(finger ? ", finger" : ", mouse"));
            // The press goes down where the control will appear, and is still held when the screen
            // opens over it.
            Frame([&] { Press(c.rect.center(), finger); });
            Frame();
            c.open();  // opened under the held press, as a button that answers on its press would
            Frame();
            Frame();
            // The release lands on the control, but its press was made before the screen was
            // there, so the pair isn't a click.
            Frame([&] { Let(c.rect.center(), finger); });
            Frame();
            EXPECT_FALSE(c.clicked());
            // The next click is an ordinary one.
            Click(c.rect.center(), c.rect.center(), 1, finger);
            EXPECT_TRUE(c.clicked());
            CloseAll();
        }
}

// A control is drawn pressed while a press that may still click it is held, and only then.
TEST(ModalClicksHeld, AControlLooksHeldFromItsPressToItsRelease) {
    const Rect control{100, 100, 50, 50};
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        ModalClicks clicks;
        InputState in;
        // Starts from an empty input each time, as a new frame would, so nothing from the step
        // before is carried over in `in`.
        auto press = [&](Vector2 at) {
            in = {};
            if (finger) {
                in.SetTouch(2, at, TouchPhase::Began);
            } else {
                in.mouseDown = in.mouseHeld = true;
                in.mousePosition = {at.x, at.y, 0};
            }
        };
        auto release = [&](Vector2 at) {
            in = {};
            if (finger) {
                in.SetTouch(2, at, TouchPhase::Ended);
            } else {
                in.mouseUp = true;
                in.mousePosition = {at.x, at.y, 0};
            }
        };
        // (120, 120) lies inside the control, which spans 100 to 150 both ways, and outside the
        // one at 300 asked about below.
        press({120, 120});
        clicks.Read(in);
        EXPECT_TRUE(clicks.Holds(control));
        EXPECT_FALSE(clicks.Holds({300, 300, 50, 50}));
        in = {};
        // The input is empty, without even mouseHeld, so the hold has to be remembered by `clicks`
        // from the earlier Read.
        clicks.Read(in);
        EXPECT_TRUE(clicks.Holds(control)) << "still held the next frame";
        release({120, 120});
        // Read gives a value on the frame whose release completes a click, and from then on the
        // control is no longer held.
        EXPECT_TRUE(clicks.Read(in).has_value());
        EXPECT_FALSE(clicks.Holds(control));
        press({120, 120});
        clicks.Read(in);
        // Drops a press still under way with no release seen, so a control isn't drawn pressed
        // when its screen comes back.
        clicks.Forget();
        EXPECT_FALSE(clicks.Holds(control)) << "the screen went away";
    }
}

}  // namespace
}  // namespace qw
