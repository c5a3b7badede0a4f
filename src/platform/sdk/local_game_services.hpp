#pragma once
// The game-services provider used by default: everything lives in a SQLite file in the data
// directory and the player signs in as the desktop user. Its two screens are drawn by an in-game
// overlay, which reads the open request and the rows from here.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/completion_queue.hpp"
#include "platform/sdk/game_services.hpp"
#include "platform/sdk/local_game_services_db.hpp"
#include "platform/sdk/local_game_services_options.hpp"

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
    int rank = 0;  // 1 for the best
    std::string player;
    std::int64_t score = 0;
    std::int64_t reportedAtMs = 0;
};

struct ScreenRequest {
    enum class Kind { Achievements, Leaderboard };
    Kind kind = Kind::Achievements;
    std::string leaderboardId;  // for Kind::Leaderboard
};

class LocalGameServices final : public GameServices {
  public:
    LocalGameServices(std::filesystem::path databaseFile, LocalGameServicesOptions options);

    void Activate() override;
    void Authenticate(ResultHandler onDone) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string_view UserName() const override { return userName_; }
    void SignOut() override;
    void ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) override;
    void IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                              ResultHandler onDone) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultHandler onDone) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void Pump() override { queue_.Pump(); }

    // For the overlay: in the order the achievements were defined. Views are valid while this lives.
    std::vector<AchievementView> AchievementsScreen() const;
    std::vector<LeaderboardRow> LeaderboardScreen(std::string_view leaderboardId,
                                                  std::size_t limit = 100) const;
    // The configured title of a leaderboard, or its id.
    std::string_view LeaderboardTitle(std::string_view leaderboardId) const;
    // Achievements unlocked since this provider was made, in the order they were unlocked; an
    // unlock notice shows each once.
    std::size_t UnlocksSoFar() const { return unlockOrder_.size(); }
    AchievementView Unlock(std::size_t n) const;
    const std::optional<ScreenRequest>& OpenScreen() const { return screen_; }
    void CloseScreen() { screen_.reset(); }
    // Counts the screen requests so far: a request for the screen already open is a new one too.
    std::uint64_t ScreenRequests() const { return screenRequests_; }

    bool DatabaseAvailable() const { return db_.IsOpen(); }
    // Rows the provider has written; lets tests see that a repeated report writes nothing.
    std::int64_t DatabaseChanges() const { return db_.TotalChanges(); }

  private:
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
        std::int32_t targetSteps = 0;
        double progress = 0;
        std::int32_t steps = 0;
        bool unlocked = false;
    };

    Achievement* Find(std::string_view id);
    static AchievementView View(const Achievement& a);
    bool Store(Achievement& achievement, double progress, std::int32_t steps);
    bool FinishSignIn(unsigned generation);
    std::int64_t NowMs() const;

    LocalGameServicesOptions options_;
    LocalGameServicesDb db_;
    std::vector<Achievement> achievements_;
    std::map<std::string, std::size_t, std::less<>> achievementIndex_;
    std::vector<std::size_t> unlockOrder_;  // reserved for every achievement: never grows in play
    std::map<std::string, std::string, std::less<>> leaderboards_;
    CompletionQueue queue_;
    std::optional<ScreenRequest> screen_;
    std::uint64_t screenRequests_ = 0;
    bool activated_ = false;
    bool signedIn_ = false;
    unsigned signInGeneration_ = 0;  // a sign-out cancels sign-ins still in flight
    std::string userName_;
};

}  // namespace qw
