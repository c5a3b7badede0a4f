#pragma once
// The provider the game talks to when none is bound: nobody can sign in, every request fails on the
// next pump and the screens stay shut. Lets game code call the SDK without asking whether one exists.
#include "platform/sdk/completion_queue.hpp"
#include "platform/sdk/game_services.hpp"

namespace qw {

class OfflineGameServices final : public GameServices {
  public:
    void Activate() override {}
    void Authenticate(ResultHandler onDone) override;
    bool IsAuthenticated() const override { return false; }
    std::string_view UserName() const override { return {}; }
    void SignOut() override {}
    void ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) override;
    void IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                              ResultHandler onDone) override;
    using GameServices::ReportScore;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                     ResultHandler onDone) override;
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI(std::string_view) override {}
    void Pump() override { queue_.Pump(); }

  private:
    CompletionQueue queue_;
};

}  // namespace qw
