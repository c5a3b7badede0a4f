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
#include "platform/sdk/services_screens.hpp"

namespace qw {

class LocalGameServices final : public GameServices, public ServicesScreens {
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
    using GameServices::ReportScore;
    // Keeps the score only: the local leaderboard takes the player's word for it.
    void ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                     ResultHandler onDone) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void Pump() override { queue_.Pump(); }

    // For the overlay: in the order the achievements were defined. Views are valid while this lives.
    std::vector<AchievementView> AchievementsScreen() const override;
    std::vector<LeaderboardRow> LeaderboardScreen(std::string_view leaderboardId,
                                                  std::size_t limit = 100) const;
    // Every row of the player's name is theirs: on this machine the name is the account.
    LeaderboardView LeaderboardScreenView(std::string_view leaderboardId) const override;
    std::string_view LeaderboardTitle(std::string_view leaderboardId) const override;
    std::string_view ScreenPlayerName() const override { return userName_; }
    // Achievements unlocked since this provider was made, in the order they were unlocked; an
    // unlock notice shows each once.
    std::size_t UnlocksSoFar() const override { return unlockOrder_.size(); }
    AchievementView Unlock(std::size_t n) const override;
    const std::optional<ScreenRequest>& OpenScreen() const override { return screen_; }
    void CloseScreen() override { screen_.reset(); }
    std::uint64_t ScreenRequests() const override { return screenRequests_; }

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
