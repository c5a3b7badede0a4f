#pragma once
// The game-services SDK as the game calls it: sign-in, achievements and a leaderboard.
//
// Completion handlers never run inside the call that takes them. They are queued and delivered
// by Pump(), which the main loop calls once per frame, so a handler may touch game state freely.
// Handlers are InlineFunctions: capture little (a pointer, an id as a string_view into storage
// that outlives the call) and queuing one costs no allocation.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/sdk/inline_function.hpp"
#include "platform/sdk/score_run.hpp"

namespace qw {

// Receives the outcome of one request: true when the provider accepted it.
using ResultHandler = InlineFunction<void(bool), 48>;

class GameServices {
  public:
    virtual ~GameServices() = default;

    // Makes this provider the one that serves sign-in, achievements and leaderboards.
    virtual void Activate() = 0;

    // Signs in the local user; the handler learns whether it worked.
    virtual void Authenticate(ResultHandler onDone) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty while nobody is signed in. Valid until the next call on this object.
    virtual std::string_view UserName() const = 0;
    virtual void SignOut() = 0;

    // Progress in per cent; 100 unlocks.
    virtual void ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) = 0;
    virtual void IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                                      ResultHandler onDone) = 0;
    // The run that made the score goes with it; a provider that checks scores reads its bytes at once.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun& run,
                             ResultHandler onDone) = 0;
    // The score of the run under way: the run bound as current goes with it.
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultHandler onDone) {
        ReportScore(score, leaderboardId, CurrentRun::Get(), std::move(onDone));
    }

    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;

    // Delivers the handlers that are due. Handlers queued while pumping wait for the next call.
    virtual void Pump() = 0;
};

}  // namespace qw
