/*
 * Drives the achievements and leaderboard panels with hand-made input and checks what they show,
 * what they log and what they leave for the game. A screen request goes to the services object,
 * the overlay opens the matching panel, and CaptureInput then gets one input state per simulated
 * frame and changes it in place. Clicks take two such frames, a press and then a release, aimed at
 * rectangles from the same layout function and screen size. The last test edits the database
 * directly between two service instances, to see stored values outside the valid range brought
 * back into it.
 */
#include "platform/sdk/local_game_services_overlay.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/services_panel_layout.hpp"
#include "platform/system/log.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

// Given both to the layout and to CaptureInput; if the two differed, the centres the tests click
// would miss the controls.
constexpr float kWidth = 540, kHeight = 960;

// Makes ids a0, a1 and so on. Odd ones get a target of 10 steps and even ones 0, so a list holds
// both kinds.
LocalGameServicesOptions Options(int achievements) {
    LocalGameServicesOptions options;
    options.displayName = "Hazel";
    for (int i = 0; i < achievements; ++i) {
        const std::string n = std::to_string(i);
        std::string id = "a", title = "Achievement ";
        options.achievements.push_back({id.append(n), title.append(n), i % 2 ? 10 : 0, "How to earn " + n});
    }
    options.leaderboards.push_back({"board", "Highest Hops"});
    return options;
}

class Overlay : public ::testing::Test {
  protected:
    // The body runs after the members are built, so lines logged while opening the services are
    // dropped too and a test counts just its own.
    Overlay() { Debug::Clear(); }

    // A frame's input as the devices leave it, then the panel's turn.
    InputState Capture(InputState input) {
        // The parameter is a copy that the overlay edits; what comes back is what the game would
        // see that frame.
        overlay.CaptureInput(input, kWidth, kHeight);
        return input;
    }
    static InputState Key(KeyCode key) {
        InputState input;
        input.PressKey(key);
        return input;
    }
    // Finger id 3 is used here and in Release, so the two make one touch. The mouse version sets
    // both the down edge and the held state, as on the first frame of a press.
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
        // The input left from the press frame is dropped; the caller gets what remains of the
        // release frame.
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
    // True when no key, touch, mouse button or steering key is left. The pointer position is not
    // looked at, so a moved mouse still passes.
    static bool Untouched(const InputState& input) {
        for (std::size_t k = 0; k < input.keys.size(); ++k)
            if (input.keys[k] || input.keysDown[k] || input.keysUp[k]) return false;
        return input.touchCount == 0 && !input.mouseDown && !input.mouseUp && !input.mouseHeld &&
               input.steering.keys == 0;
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
    // No frame runs between these requests and the checks, so opening must not depend on
    // CaptureInput. Three requests give three lines, although the last two ask for the same board.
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
        // When empty, the case sends `key` in a single frame; when set, `key` is ignored.
        std::optional<Vector2> clickAt;  // else the key
        bool finger;
        KeyCode key;
        bool closes;
    };
    // The middle of a list row: inside the panel but on no control, so the click must be swallowed
    // without closing anything.
    const Vector2 elsewhere = layout.Row(3).center();
    for (const Case& c : {Case{"escape", {}, false, KeyCode::Escape, true},
                          Case{"finger on close", layout.close.center(), true, KeyCode::Escape, true},
                          Case{"mouse on close", layout.close.center(), false, KeyCode::Escape, true},
                          Case{"finger on a row", elsewhere, true, KeyCode::Escape, false},
                          Case{"a held arrow", {}, false, KeyCode::UpArrow, false}}) {
        services.ShowAchievementsUI();
        // An idle frame with the panel open comes before the press, so the press clearly starts on
        // this screen.
        Capture({});
        ASSERT_TRUE(overlay.IsOpen()) << c.what;
        const InputState after = c.clickAt ? Click(*c.clickAt, c.finger) : Capture(Key(c.key));
        EXPECT_EQ(overlay.IsOpen(), !c.closes) << c.what;
        EXPECT_TRUE(Untouched(after)) << c.what;
        // The request held by the services must go along with the panel; if it stayed, the two
        // would disagree about what is open.
        EXPECT_EQ(services.OpenScreen().has_value(), !c.closes) << c.what;
        // Two of the cases leave the panel open, so it is shut here before the next one asks
        // again.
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
    // Already on page 0, so the left arrow must change nothing, not wrap round to page 2.
    Capture(Key(KeyCode::LeftArrow));
    EXPECT_EQ(overlay.Page(), 0);
    // The key goes from page 0 to 1 and the finger click from 1 to 2, the last page; the mouse
    // click after that must stay on 2.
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
    // Scores 100 to 109, ten in all. With 9 to a page the tenth spills onto a second page, and the
    // best is 100 + 9 = 109.
    for (int i = 0; i < 10; ++i) services.ReportScore(100 + i, "board", [](bool) {});
    services.Pump();
    services.ShowLeaderboardUI("board");
    EXPECT_EQ(overlay.PageCount(), 2);  // 9 scores a page
    EXPECT_EQ(Debug::Lines(1)[0], "[info] game services: leaderboard screen board: best 109 by Hazel");
}

// Rows edited by hand with numbers no report could make: the screens open on them, each drawn within
// its range (a plain conversion of 1e300 to int is undefined, and the sanitizer build stops on it).
TEST(OverlayOverAnEditedStore, OutOfRangeProgressAndStepsAreDrawnWithinTheirRange) {
    test::TempDir dir;
    const auto file = dir.path() / "gs.sqlite";
    LocalGameServicesOptions options;
    options.displayName = "Hazel";
    // The suffix "teps" matches both "steps" and "negativeSteps", which get a target of 10; the
    // other four get 0 and are judged by progress alone.
    for (const char* id : {"huge", "nan", "negative", "infinite", "steps", "negativeSteps"})
        options.achievements.push_back({id, id, std::string_view(id).ends_with("teps") ? 10 : 0, ""});
    {
        // Opened first so that the achievements table exists for the INSERT below. The scope
        // closes this instance before the file is edited through a second connection.
        LocalGameServices first{file, options};
        first.Activate();
        first.Authenticate([](bool) {});
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 9e999 is beyond the range of a double, so SQLite stores infinity; 99999999999 is beyond a
    // 32-bit int, whose limit is 2147483647.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO achievements VALUES"
                           " ('huge', 1e300, 0, 0, 0), ('nan', 0.0, 0, 0, 0), ('negative', -1e300, 0, 0, 0),"
                           " ('infinite', 9e999, 0, 0, 0), ('steps', 0, 99999999999, 0, 0),"
                           " ('negativeSteps', 0, -99999999999, 0, 0);"
                           // SQLite keeps no NaN (it binds as NULL): a text where the number belongs.
                           "UPDATE achievements SET progress = 'not a number' WHERE id = 'nan';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LocalGameServices services{file, options};
    LocalGameServicesOverlay overlay{services};
    services.ShowAchievementsUI();
    ASSERT_EQ(overlay.OpenPanel(), LocalGameServicesOverlay::Panel::Achievements);
    struct Want {
        double progress;
        std::int32_t steps;
    };
    // In the order of the ids above: "huge" and "infinite" come down to 100, "nan" and "negative"
    // to 0, "steps" to its target of 10 and "negativeSteps" to 0.
    const Want wants[] = {{100, 0}, {0, 0}, {0, 0}, {100, 0}, {0, 10}, {0, 0}};  // 10 steps complete
    const std::vector<AchievementView> views = services.AchievementsScreen();
    // The loop below indexes `wants` by view, so a differing count has to stop the test here.
    ASSERT_EQ(views.size(), std::size(wants));
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(views[i].id);
        EXPECT_EQ(views[i].progress, wants[i].progress);
        EXPECT_EQ(views[i].steps, wants[i].steps);
    }
}

}  // namespace
}  // namespace qw
