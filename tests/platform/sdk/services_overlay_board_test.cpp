// The leaderboard panel over a provider whose rows arrive later: loading, the answer, offline, and a
// player below the top kept on the first page with the rows around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdk/local_game_services_overlay.hpp"
#include "platform/sdk/services_screens.hpp"
#include "platform/system/log.hpp"

namespace qw {
namespace {

class ScriptedScreens final : public ServicesScreens {
  public:
    const std::optional<ScreenRequest>& OpenScreen() const override { return screen; }
    void CloseScreen() override { screen.reset(); }
    std::uint64_t ScreenRequests() const override { return requests; }
    std::uint64_t ScreenContent() const override { return content; }
    std::vector<AchievementView> AchievementsScreen() const override { return {}; }
    LeaderboardView LeaderboardScreenView(std::string_view) const override { return view; }
    std::string_view LeaderboardTitle(std::string_view) const override { return "Highest Hops"; }
    std::string_view ScreenPlayerName() const override { return "Me"; }
    std::size_t UnlocksSoFar() const override { return 0; }
    AchievementView Unlock(std::size_t) const override { return {}; }

    void Open() {
        screen = ScreenRequest{ScreenRequest::Kind::Leaderboard, "board"};
        ++requests;
    }
    void Answer(LeaderboardView v) {
        view = std::move(v);
        ++content;
    }

    std::optional<ScreenRequest> screen;
    std::uint64_t requests = 0, content = 0;
    LeaderboardView view{LeaderboardView::State::Loading, {}, 0, std::nullopt};
};

// Names built by append: GCC 12 misreads a literal plus a number as an overflow.
std::string Named(const char* prefix, int n) {
    std::string name = prefix;
    return name.append(std::to_string(n));
}

LeaderboardView Board(int top, int around, std::size_t topRows) {
    LeaderboardView view;
    for (int rank = 1; rank <= top; ++rank) view.rows.push_back({rank, Named("P", rank), 1000 - rank});
    for (int i = 0; i < around; ++i) view.rows.push_back({40 + i, Named("A", i), 100 - i, 0, i == 1});
    view.topRows = topRows;
    if (around > 1) view.best = view.rows[static_cast<std::size_t>(top + 1)];
    return view;
}

bool Logged(const std::string& text) {
    const auto lines = Debug::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(ServicesOverlayBoard, ShowsLoadingThenTheAnswerWithoutANewRequest) {
    Debug::Clear();
    ScriptedScreens screens;
    LocalGameServicesOverlay overlay(screens);
    screens.Open();
    EXPECT_EQ(overlay.OpenPanel(), LocalGameServicesOverlay::Panel::Leaderboard);
    EXPECT_TRUE(Logged("leaderboard screen board: loading"));

    screens.Answer(Board(3, 0, 3));
    EXPECT_EQ(overlay.OpenPanel(), LocalGameServicesOverlay::Panel::Leaderboard);
    EXPECT_TRUE(Logged("leaderboard screen board: best 999 by P1"));

    screens.Answer(LeaderboardView{LeaderboardView::State::Offline, {}, 0, std::nullopt});
    overlay.OpenPanel();
    EXPECT_TRUE(Logged("leaderboard screen board: offline"));
}

TEST(ServicesOverlayBoard, APlayerBelowTheTopStaysOnTheFirstPage) {
    struct Case {
        const char* name;
        LeaderboardView view;
        int pages;
    };
    const Case cases[] = {
        // Ten of the top, a gap and three around the player: the top gives way.
        {"below the top", Board(10, 3, 10), 1},
        // The same rows all counted as the top (the local provider's): nothing gives way.
        {"all of them the top", Board(10, 3, std::numeric_limits<std::size_t>::max()), 2},
        // Too many around the player to keep three of the top: the top keeps three, the rest pages on.
        {"many around", Board(10, 9, 10), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedScreens screens;
        LocalGameServicesOverlay overlay(screens);
        screens.view = c.view;
        screens.Open();
        EXPECT_EQ(overlay.PageCount(), c.pages);
    }
}

}  // namespace
}  // namespace qw
