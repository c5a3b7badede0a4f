#pragma once
// What the achievements and leaderboard screens show, whoever provides it: the local provider reads
// its own file, the remote one what its server last answered. The overlay draws either.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

struct AchievementView {
    std::string_view id;
    std::string_view title;
    std::string_view description;
    double progress = 0;  // per cent
    std::int32_t steps = 0;
    std::int32_t targetSteps = 0;  // 0 for achievements without steps
    bool unlocked = false;
};

struct LeaderboardRow {
    int rank = 0;  // 1 for the best; players with the same score share one
    std::string player;
    std::int64_t score = 0;
    std::int64_t reportedAtMs = 0;
    bool mine = false;  // the signed-in player's
};

struct LeaderboardView {
    enum class State { Ready, Loading, Offline };
    State state = State::Ready;
    // The top first; any rows after the first topRows are those around the player, below the top.
    std::vector<LeaderboardRow> rows;
    std::size_t topRows = std::numeric_limits<std::size_t>::max();
    std::optional<LeaderboardRow> best;  // the player's own entry, when they have one
};

struct ScreenRequest {
    enum class Kind { Achievements, Leaderboard };
    Kind kind = Kind::Achievements;
    std::string leaderboardId;  // for Kind::Leaderboard
};

class ServicesScreens {
  public:
    virtual ~ServicesScreens() = default;
    virtual const std::optional<ScreenRequest>& OpenScreen() const = 0;
    virtual void CloseScreen() = 0;
    // Counts the screen requests so far: a request for the screen already open is a new one too.
    virtual std::uint64_t ScreenRequests() const = 0;
    // Changes whenever what the open screen shows has changed without a new request (an answer came).
    virtual std::uint64_t ScreenContent() const { return 0; }
    // In the order the achievements were defined. Views are valid while the provider lives.
    virtual std::vector<AchievementView> AchievementsScreen() const = 0;
    virtual LeaderboardView LeaderboardScreenView(std::string_view leaderboardId) const = 0;
    // The configured title of a leaderboard, or its id.
    virtual std::string_view LeaderboardTitle(std::string_view leaderboardId) const = 0;
    // Empty while nobody is signed in.
    virtual std::string_view ScreenPlayerName() const = 0;
    // Achievements unlocked since the provider was made, in the order they were unlocked; an
    // unlock notice shows each once.
    virtual std::size_t UnlocksSoFar() const = 0;
    virtual AchievementView Unlock(std::size_t n) const = 0;
};

}  // namespace qw
