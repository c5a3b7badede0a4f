#include "platform/sdk/local_game_services_overlay.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/services_panel_layout.hpp"
#include "platform/system/log.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

constexpr float kWidth = 540, kHeight = 960;

LocalGameServicesOptions Options(int achievements) {
    LocalGameServicesOptions options;
    options.displayName = "Hazel";
    for (int i = 0; i < achievements; ++i) {
        const std::string n = std::to_string(i);
        std::string id = "a", title = "Achievement ";
        options.achievements.push_back({id.append(n), title.append(n), i % 2 ? 10 : 0});
    }
    options.leaderboards.push_back({"board", "Highest Hops"});
    return options;
}

class Overlay : public ::testing::Test {
  protected:
    Overlay() { Debug::Clear(); }

    // A frame's input as the devices leave it, then the panel's turn.
    InputState Capture(InputState input) {
        overlay.CaptureInput(input, kWidth, kHeight);
        return input;
    }
    static InputState Key(KeyCode key) {
        InputState input;
        input.PressKey(key);
        return input;
    }
    static InputState Press(Vector2 at, bool finger) {
        InputState input;
        if (finger) {
            input.SetTouch(3, at, TouchPhase::Began);
        } else {
            input.mousePosition = {at.x, at.y, 0};
            input.mouseDown = input.mouseHeld = true;
        }
        return input;
    }
    // A press on the open screen, then its release the next frame.
    InputState Click(Vector2 at, bool finger) {
        Capture(Press(at, finger));
        return Capture(Release(at, finger));
    }
    static InputState Release(Vector2 at, bool finger) {
        InputState input;
        if (finger) {
            input.SetTouch(3, at, TouchPhase::Ended);
        } else {
            input.mousePosition = {at.x, at.y, 0};
            input.mouseUp = true;
        }
        return input;
    }
    static bool Untouched(const InputState& input) {
        for (std::size_t k = 0; k < input.keys.size(); ++k)
            if (input.keys[k] || input.keysDown[k] || input.keysUp[k]) return false;
        return input.touchCount == 0 && !input.mouseDown && !input.mouseUp && !input.mouseHeld &&
               input.keyboardAxis == 0;
    }

    test::TempDir dir;
    LocalGameServices services{dir.path() / "gs.sqlite", Options(25)};
    LocalGameServicesOverlay overlay{services};
    const ServicesPanelLayout layout = LayOutServicesPanel(kWidth, kHeight);
};

TEST_F(Overlay, EachRequestOpensItsScreenAndWritesItsLogLine) {
    EXPECT_FALSE(overlay.IsOpen());
    services.ShowAchievementsUI();
    EXPECT_EQ(overlay.OpenPanel(), LocalGameServicesOverlay::Panel::Achievements);
    EXPECT_STREQ(overlay.OpenPanelName(), "achievements");
    services.ShowLeaderboardUI("board");
    EXPECT_EQ(overlay.OpenPanel(), LocalGameServicesOverlay::Panel::Leaderboard);
    services.ShowLeaderboardUI("board");  // asked again: a fresh screen, a fresh line
    EXPECT_TRUE(overlay.IsOpen());
    const std::vector<std::string> lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[info] game services: achievements screen: 0 of 25 unlocked");
    EXPECT_EQ(lines[1], "[info] game services: leaderboard screen board: no scores yet");
}

TEST_F(Overlay, TheCloseControlAndTheEscapeKeyCloseItAndNothingReachesTheGame) {
    struct Case {
        const char* what;
        std::optional<Vector2> clickAt;  // else the key
        bool finger;
        KeyCode key;
        bool closes;
    };
    const Vector2 elsewhere = layout.Row(3).center();
    for (const Case& c : {Case{"escape", {}, false, KeyCode::Escape, true},
                          Case{"finger on close", layout.close.center(), true, KeyCode::Escape, true},
                          Case{"mouse on close", layout.close.center(), false, KeyCode::Escape, true},
                          Case{"finger on a row", elsewhere, true, KeyCode::Escape, false},
                          Case{"a held arrow", {}, false, KeyCode::UpArrow, false}}) {
        services.ShowAchievementsUI();
        Capture({});
        ASSERT_TRUE(overlay.IsOpen()) << c.what;
        const InputState after = c.clickAt ? Click(*c.clickAt, c.finger) : Capture(Key(c.key));
        EXPECT_EQ(overlay.IsOpen(), !c.closes) << c.what;
        EXPECT_TRUE(Untouched(after)) << c.what;
        EXPECT_EQ(services.OpenScreen().has_value(), !c.closes) << c.what;
        overlay.Close();
    }
}

TEST_F(Overlay, WhileShutItLeavesTheInputAlone) {
    const InputState after = Capture(Key(KeyCode::Escape));
    EXPECT_TRUE(after.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
}

TEST_F(Overlay, PagesTurnByKeysAndButtonsAndStopAtTheEnds) {
    services.ShowAchievementsUI();
    ASSERT_EQ(overlay.PageCount(), 3);  // 25 rows, 10 a page
    Capture(Key(KeyCode::LeftArrow));
    EXPECT_EQ(overlay.Page(), 0);
    Capture(Key(KeyCode::RightArrow));
    Click(layout.next.center(), true);
    EXPECT_EQ(overlay.Page(), 2);
    Click(layout.next.center(), false);
    EXPECT_EQ(overlay.Page(), 2);
    Click(layout.previous.center(), false);
    EXPECT_EQ(overlay.Page(), 1);
    // A new request starts at the first page.
    services.ShowAchievementsUI();
    EXPECT_EQ(overlay.Page(), 0);
}

TEST_F(Overlay, TheLeaderboardKeepsOneRowForItsColumnHeads) {
    services.Activate();
    services.Authenticate([](bool) {});
    services.Pump();
    for (int i = 0; i < 10; ++i) services.ReportScore(100 + i, "board", [](bool) {});
    services.Pump();
    services.ShowLeaderboardUI("board");
    EXPECT_EQ(overlay.PageCount(), 2);  // 9 scores a page
    EXPECT_EQ(Debug::Lines(1)[0], "[info] game services: leaderboard screen board: best 109 by Hazel");
}

}  // namespace
}  // namespace qw
