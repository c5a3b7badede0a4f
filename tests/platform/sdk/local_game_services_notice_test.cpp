// The local provider's unlock notice: it appears at the top when an achievement unlocks, goes after
// its time, leaves the pointer and keys to the game and costs nothing per frame while it shows.
#include "platform/sdk/local_game_services_notice.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/render/render_fixture.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/sdk/local_game_services_overlay.hpp"
#include "support/allocation_counter.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

// A step of about 0.033 s, fed to Advance as the time gone by, so notice lifetimes here follow
// counted frames and not the real clock.
constexpr float kFrame = 1.0f / 30.0f;

// "once" and "other" have a target of 0 and are unlocked by a full progress report; "three" needs
// 3 steps, so it can be part way.
LocalGameServicesOptions Options() {
    LocalGameServicesOptions options;
    options.displayName = "Hazel";
    options.achievements = {{"once", "Hop Along", 0, "Hop once"},
                            {"three", "Three Hops", 3, "Hop three times"},
                            {"other", "Carrot Cake", 0, "Eat a carrot"}};
    return options;
}

class UnlockNotice : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Sign-in is settled inside Pump, and reports made while signed out fail, so without these
        // three calls in this order no test would get an unlock.
        services.Activate();
        services.Authenticate({});
        services.Pump();
        ASSERT_TRUE(services.IsAuthenticated());
    }
    void Report(const char* id) { services.ReportProgress(id, 100, {}); }
    // `seconds` of frames, each drawn.
    void Play(float seconds) {
        // Time passes before each draw, so the frame shows the notice as it stands after the step.
        // A 2 * kFrame run gives exactly two frames, at t = 0 and t = kFrame.
        for (float t = 0; t < seconds; t += kFrame) {
            notice.Advance(kFrame);
            render_->DrawFrame();
        }
    }
    bool TopIsDrawn() {
        // Draws a fresh frame without advancing the notice, then samples one pixel in the middle,
        // 12 below the top edge (y grows upwards). Anything but opaque black counts as drawn.
        render_->DrawFrame();
        return PixelAt(kWidth / 2, kHeight - 12) != Rgba{0, 0, 0, 255};
    }

    // Members are destroyed in reverse, so the notice goes before the services it was given, and
    // the database before its directory.
    TempDir dir;
    LocalGameServices services{dir.path() / "gs.sqlite", Options()};
    LocalGameServicesNotice notice{services};
};

TEST_F(UnlockNotice, AnUnlockShowsItsTitleAtTheTopForAFewSecondsThenGoes) {
    EXPECT_FALSE(TopIsDrawn()) << "no camera, no notice: a black frame";
    Report("once");
    notice.Advance(kFrame);
    ASSERT_TRUE(notice.Showing());
    EXPECT_EQ(notice.Title(), "Hop Along");
    Play(0.5f);
    EXPECT_TRUE(TopIsDrawn());
    EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (Rgba{0, 0, 0, 255})) << "only the top of the screen";
    // With the half second already played this runs past kSeconds, so the notice must have ended.
    Play(LocalGameServicesNotice::kSeconds);
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(TopIsDrawn());
}

TEST_F(UnlockNotice, UnlocksAreAnnouncedOnceEachInTurnAndProgressAloneIsNot) {
    services.IncrementAchievement("three", 2, {});  // on the way: nothing to announce
    notice.Advance(kFrame);
    EXPECT_FALSE(notice.Showing());
    services.IncrementAchievement("three", 1, {});
    // Reported while "Three Hops" is still waiting to be shown, so this unlock has to queue behind
    // it.
    Report("other");
    Report("other");  // already unlocked: no second notice
    notice.Advance(kFrame);
    EXPECT_EQ(notice.Title(), "Three Hops");
    Play(LocalGameServicesNotice::kSeconds);
    EXPECT_TRUE(notice.Showing());
    EXPECT_EQ(notice.Title(), "Carrot Cake");
    Play(LocalGameServicesNotice::kSeconds);
    // A notice for the repeated "other" report would be showing now.
    EXPECT_FALSE(notice.Showing());
}

TEST_F(UnlockNotice, TakesNoInput) {
    LocalGameServicesOverlay overlay(services);
    Report("once");
    notice.Advance(kFrame);
    ASSERT_TRUE(notice.Showing());
    InputState input;
    input.PressKey(KeyCode::Escape);
    // The same spot that TopIsDrawn samples, so the tap lands on the notice itself.
    input.mousePosition = {kWidth / 2.0f, kHeight - 12.0f, 0};
    input.mouseUp = true;
    overlay.CaptureInput(input, kWidth, kHeight);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_TRUE(input.keysDown[static_cast<std::size_t>(KeyCode::Escape)]) << "the key goes on to the game";
    EXPECT_TRUE(input.mouseUp) << "a tap on the notice goes on to the game";
}

TEST_F(UnlockNotice, AllocatesNothingPerFrameOnceShown) {
    Report("once");
    Play(2 * kFrame);  // the first frames lay out and rasterise the title
    ASSERT_TRUE(notice.Showing());
    {
        AllocationCounter count;
        Play(1.0f);
        EXPECT_EQ(count.Count(), 0u);
    }
    // The next notice takes the same room.
    Report("other");
    // Two frames and 1 s have gone already; kSeconds - 1 more ends the first notice and brings up
    // the second.
    Play(LocalGameServicesNotice::kSeconds - 1.0f);
    ASSERT_EQ(notice.Title(), "Carrot Cake");
    // The new title gets its own two warm-up frames outside the count.
    Play(2 * kFrame);
    AllocationCounter count;
    Play(1.0f);
    EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
}  // namespace qw::test
