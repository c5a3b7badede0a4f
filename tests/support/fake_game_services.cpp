/*
 * Plays the provider from scripted outcomes. A call is first written to calls_, so requests that
 * will fail are counted as well. Requests with a handler then go to queue_ with their success and
 * delay, and Pump moves that queue on. Sign-in state links the two kinds of request, since reports
 * can be made to depend on it.
 */
#include "support/fake_game_services.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qw {

std::vector<FakeGameServices::Record> FakeGameServices::CallsOf(Call call) const {
    std::vector<Record> matching;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [call](const Record& r) { return r.call == call; });
    return matching;
}

std::size_t FakeGameServices::Count(Call call) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [call](const Record& r) { return r.call == call; }));
}

void FakeGameServices::Activate() {
    calls_.push_back({Call::Activate, {}});
}

void FakeGameServices::Authenticate(ResultHandler onDone) {
    calls_.push_back({Call::Authenticate, {}});
    // Copied now, so a new scripted outcome does not alter a sign-in already waiting.
    const bool success = signIn_.success;
    queue_.Post(std::move(onDone), CompletionQueue::Outcome([this, success] {
                    // Runs with the completion, not the request. A SignOut made meanwhile does not
                    // cancel it, so a waiting success still signs the player in.
                    signedIn_ = success;
                    return success;
                }),
                signIn_.delayPumps);
}

void FakeGameServices::SignOut() {
    calls_.push_back({Call::SignOut, {}});
    signedIn_ = false;
}

void FakeGameServices::PostReport(ResultHandler onDone, FakeOutcome outcome) {
    // Settled when the report is made: with the flag on, one sent while sign-in is still waiting
    // fails, even if sign-in completes before the report's own delay is over.
    const bool success = outcome.success && !(failWhenSignedOut_ && !signedIn_);
    queue_.Post(std::move(onDone), success, outcome.delayPumps);
}

void FakeGameServices::ReportProgress(std::string_view achievementId, double progress, ResultHandler onDone) {
    calls_.push_back({Call::ReportProgress, std::string(achievementId), progress});
    PostReport(std::move(onDone), progress_);
}

void FakeGameServices::IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                                            ResultHandler onDone) {
    calls_.push_back({Call::IncrementAchievement, std::string(achievementId), 0, steps});
    PostReport(std::move(onDone), increment_);
}

void FakeGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun&,
                                   ResultHandler onDone) {
    // The two zeros fill progress and steps, so that the score lands in its own field.
    calls_.push_back({Call::ReportScore, std::string(leaderboardId), 0, 0, score});
    PostReport(std::move(onDone), score_);
}

void FakeGameServices::ShowAchievementsUI() {
    calls_.push_back({Call::ShowAchievementsUI, {}});
}

void FakeGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
    calls_.push_back({Call::ShowLeaderboardUI, std::string(leaderboardId)});
}

void FakeGameServices::Pump() {
    // Counted first, so a handler run by this pump sees it included in Pumps().
    ++pumps_;
    queue_.Pump();
}

}  // namespace qw
