#pragma once
// A game-services SDK whose answers the test picks: each kind of request succeeds or fails, at once
// or after some pumps. Every call is recorded in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/completion_queue.hpp"
#include "platform/sdk/game_services.hpp"

namespace qw {

struct FakeOutcome {
    bool success = true;
    int delayPumps = 0;  // pumps that pass before the handler runs

    static FakeOutcome Succeed(int delayPumps = 0) { return {true, delayPumps}; }
    static FakeOutcome Fail(int delayPumps = 0) { return {false, delayPumps}; }
};

class FakeGameServices final : public GameServices {
  public:
    enum class Call {
        Activate,
        Authenticate,
        SignOut,
        ReportProgress,
        IncrementAchievement,
        ReportScore,
        ShowAchievementsUI,
        ShowLeaderboardUI,
    };
    struct Record {
        Call call;
        std::string id;  // achievement or leaderboard
        double progress = 0;
        std::int32_t steps = 0;
        std::int64_t score = 0;
    };

    // A successful sign-in signs in when its handler runs; a failed one leaves the player signed out.
    void SetSignInOutcome(FakeOutcome outcome) { signIn_ = outcome; }
    void SetProgressOutcome(FakeOutcome outcome) { progress_ = outcome; }
    void SetIncrementOutcome(FakeOutcome outcome) { increment_ = outcome; }
    void SetScoreOutcome(FakeOutcome outcome) { score_ = outcome; }
    // Reports made while signed out fail whatever their scripted outcome.
    void SetReportsFailWhenSignedOut(bool fail) { failWhenSignedOut_ = fail; }
    // The state the provider is in, without a request: e.g. signed out behind the game's back.
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void SetUserName(std::string name) { userName_ = std::move(name); }

    const std::vector<Record>& Calls() const { return calls_; }
    std::vector<Record> CallsOf(Call call) const;
    std::size_t Count(Call call) const;
    void ClearCalls() { calls_.clear(); }
    std::size_t PendingCompletions() const { return queue_.Pending(); }
    int Pumps() const { return pumps_; }

    void Activate() override;
    void Authenticate(ResultHandler onDone) override;
    bool IsAuthenticated() const override { return signedIn_; }
    std::string_view UserName() const override {
        return signedIn_ ? std::string_view(userName_) : std::string_view();
    }
    void SignOut() override;
    void ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) override;
    void IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                              ResultHandler onDone) override;
    using GameServices::ReportScore;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                     ResultHandler onDone) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void Pump() override;

  private:
    void PostReport(ResultHandler onDone, FakeOutcome outcome);

    FakeOutcome signIn_, progress_, increment_, score_;
    bool failWhenSignedOut_ = false;
    bool signedIn_ = false;
    std::string userName_ = "Fake Player";
    std::vector<Record> calls_;
    CompletionQueue queue_;
    int pumps_ = 0;
};

}  // namespace qw
