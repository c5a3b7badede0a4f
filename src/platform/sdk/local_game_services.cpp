/*
 * Plays a game-services provider on the local machine, with achievements and scores kept in a
 * database. The constructor builds the achievement list from the definitions and lays the stored
 * rows over it; after that, reports are checked, saved and only then shown in memory. Authenticate
 * needs Activate first, and reports fail until the sign-in has been delivered. Results go to the
 * caller through a completion queue, though the database write itself happens within the reporting
 * call.
 */
#include "platform/sdk/local_game_services.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/number_range.hpp"
#include "platform/sdk/desktop_user.hpp"
#include "platform/sdk/sdk_log.hpp"

namespace qw {

LocalGameServices::LocalGameServices(std::filesystem::path databaseFile, LocalGameServicesOptions options)
    : options_(std::move(options)), db_(std::move(databaseFile)) {
    // The list is filled only here and never grows afterwards, so the indexes and the pointers
    // from Find stay valid.
    achievements_.reserve(options_.achievements.size());
    for (const AchievementDefinition& definition : options_.achievements) {
        if (achievementIndex_.count(definition.id)) {
            LogSdkError("game services: achievement " + definition.id +
                        " is defined twice; the first counts");
            continue;
        }
        // Entered before the push, while the size is still the index the new element will get.
        achievementIndex_.emplace(definition.id, achievements_.size());
        achievements_.push_back(
            Achievement{definition.id, definition.title.empty() ? definition.id : definition.title,
                        definition.description, std::max<std::int32_t>(definition.targetSteps, 0)});
    }
    // Each achievement is entered at most once, so this capacity is enough. Those loaded as
    // unlocked below are not entered: the order holds only unlocks made by this object.
    unlockOrder_.reserve(achievements_.size());
    for (const LeaderboardDefinition& board : options_.leaderboards)
        leaderboards_.emplace(board.id, board.title.empty() ? board.id : board.title);

    // Rows of achievements no longer defined stay in the file but are not shown. A row edited by hand
    // may hold any number: progress is a per cent, steps lie between none and the target.
    for (const StoredAchievement& row : db_.LoadAchievements()) {
        // Copied straight into the list rather than through Store, which would write the row back
        // and record an unlock.
        if (Achievement* achievement = Find(row.id)) {
            achievement->progress = InRange(row.progress, 0.0, 100.0);
            const std::int32_t target = achievement->targetSteps;
            achievement->steps = InRange(row.steps, std::int32_t{0},
                                         target > 0 ? target : std::numeric_limits<std::int32_t>::max());
            achievement->unlocked = row.unlocked;
        }
    }
}

void LocalGameServices::Activate() {
    activated_ = true;
}

void LocalGameServices::Authenticate(ResultHandler onDone) {
    if (!activated_) {
        LogSdkError("game services: sign-in before the provider was activated");
        queue_.Post(std::move(onDone), false);
        return;
    }
    // The player counts as signed in from the moment the game hears of it, not before.
    queue_.Post(std::move(onDone), CompletionQueue::Outcome([this, generation = signInGeneration_] {
                    return FinishSignIn(generation);
                }));
}

bool LocalGameServices::FinishSignIn(unsigned generation) {
    if (options_.signInFails || generation != signInGeneration_) return false;
    // A repeated sign-in succeeds and keeps the name already set.
    if (!signedIn_) {
        userName_ = options_.displayName.empty() ? DesktopUserName() : options_.displayName;
        signedIn_ = true;
    }
    return true;
}

void LocalGameServices::SignOut() {
    signedIn_ = false;
    userName_.clear();
    // Makes every sign-in still waiting in the queue fail.
    ++signInGeneration_;
}

LocalGameServices::Achievement* LocalGameServices::Find(std::string_view id) {
    const auto it = achievementIndex_.find(id);
    return it == achievementIndex_.end() ? nullptr : &achievements_[it->second];
}

// Saves the new state and, if that worked, takes it over in memory. Reaching 100 per cent or the
// target steps unlocks, and an unlock is never taken back.
bool LocalGameServices::Store(Achievement& achievement, double progress, std::int32_t steps) {
    const bool unlocked = achievement.unlocked || progress >= 100.0 ||
                          (achievement.targetSteps > 0 && steps >= achievement.targetSteps);
    // The database comes first: when the save fails, memory keeps the old values, so the same
    // report can be made again and is not dismissed as old.
    if (!db_.SaveAchievement(achievement.id, progress, steps, unlocked, NowMs())) return false;
    // Tested before the flag is overwritten below, so only the change from locked to unlocked is
    // recorded. The index is the element's distance from the start of the list, so the argument
    // must be an element of it.
    if (unlocked && !achievement.unlocked)
        unlockOrder_.push_back(static_cast<std::size_t>(&achievement - achievements_.data()));
    achievement.progress = progress;
    achievement.steps = steps;
    achievement.unlocked = unlocked;
    return true;
}

void LocalGameServices::ReportProgress(std::string_view achievementId, double progress,
                                       ResultHandler onDone) {
    if (!signedIn_) {
        queue_.Post(std::move(onDone), false);
        return;
    }
    Achievement* achievement = Find(achievementId);
    if (!achievement) {
        LogSdkError("game services: unknown achievement " + std::string(achievementId));
        queue_.Post(std::move(onDone), false);
        return;
    }
    // Written as a negated comparison because every comparison with NaN is false; a plain test for
    // less than zero would let it through.
    if (!(progress >= 0.0)) {  // also NaN
        queue_.Post(std::move(onDone), false);
        return;
    }
    progress = std::min(progress, 100.0);
    // Progress only grows: the same report again, or a smaller one, has nothing to write.
    if (achievement->unlocked || progress <= achievement->progress) {
        queue_.Post(std::move(onDone), true);
        return;
    }
    std::int32_t steps = achievement->steps;
    if (achievement->targetSteps > 0) {
        // Rounded down so that a step counts only when fully reached: 55 per cent of 30 steps is
        // 16.5, which gives 16.
        const auto reached =
            static_cast<std::int32_t>(std::floor(progress / 100.0 * achievement->targetSteps));
        // Steps already counted are kept when the percentage amounts to fewer.
        steps = std::max(steps, reached);
    }
    queue_.Post(std::move(onDone), Store(*achievement, progress, steps));
}

void LocalGameServices::IncrementAchievement(std::string_view achievementId, std::int32_t steps,
                                             ResultHandler onDone) {
    if (!signedIn_) {
        queue_.Post(std::move(onDone), false);
        return;
    }
    Achievement* achievement = Find(achievementId);
    if (!achievement || achievement->targetSteps <= 0) {
        LogSdkError("game services: " + std::string(achievementId) + " is not an incremental achievement");
        queue_.Post(std::move(onDone), false);
        return;
    }
    if (steps <= 0) {
        queue_.Post(std::move(onDone), false);
        return;
    }
    // Added in 64 bits, since the sum could overflow 32, then capped at the target: 8 steps plus 5
    // with a target of 10 gives 10, not 13.
    const auto total = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{achievement->steps} + steps, achievement->targetSteps));
    if (total <= achievement->steps) {  // already at its target
        // Counts as success although nothing is written.
        queue_.Post(std::move(onDone), true);
        return;
    }
    const double progress = 100.0 * total / achievement->targetSteps;
    // A loaded row may hold more progress than its steps amount to, as the two are limited
    // separately; the larger value is kept so progress does not fall.
    queue_.Post(std::move(onDone), Store(*achievement, std::max(progress, achievement->progress), total));
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, const ScoreRun&,
                                    ResultHandler onDone) {
    if (!signedIn_) {
        queue_.Post(std::move(onDone), false);
        return;
    }
    if (!leaderboards_.count(leaderboardId)) {
        LogSdkError("game services: unknown leaderboard " + std::string(leaderboardId));
        queue_.Post(std::move(onDone), false);
        return;
    }
    // The score is stored under the player's name, which is also how LeaderboardScreenView later
    // recognises the player's own rows.
    queue_.Post(std::move(onDone), db_.AddScore(leaderboardId, userName_, score, NowMs()));
}

void LocalGameServices::ShowAchievementsUI() {
    screen_ = ScreenRequest{ScreenRequest::Kind::Achievements, {}};
    // Goes up even when the same screen is asked for again, so a repeated request can be told from
    // an old one.
    ++screenRequests_;
}

void LocalGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
    screen_ = ScreenRequest{ScreenRequest::Kind::Leaderboard, std::string(leaderboardId)};
    ++screenRequests_;
}

std::vector<AchievementView> LocalGameServices::AchievementsScreen() const {
    std::vector<AchievementView> views;
    views.reserve(achievements_.size());
    for (const Achievement& a : achievements_) views.push_back(View(a));
    return views;
}

// Here n counts unlocks in the order they happened, from 0, not positions in the achievement list.
// An n past the last unlock throws std::out_of_range.
AchievementView LocalGameServices::Unlock(std::size_t n) const {
    return View(achievements_.at(unlockOrder_.at(n)));
}

AchievementView LocalGameServices::View(const Achievement& a) {
    return AchievementView{a.id, a.title, a.description, a.progress, a.steps, a.targetSteps, a.unlocked};
}

std::vector<LeaderboardRow> LocalGameServices::LeaderboardScreen(std::string_view leaderboardId,
                                                                 std::size_t limit) const {
    std::vector<LeaderboardRow> rows;
    int rank = 0;
    for (StoredScore& score : db_.Scores(leaderboardId, limit))
        rows.push_back(LeaderboardRow{++rank, std::move(score.player), score.score, score.reportedAtMs});
    return rows;
}

LeaderboardView LocalGameServices::LeaderboardScreenView(std::string_view leaderboardId) const {
    LeaderboardView view;
    view.rows = LeaderboardScreen(leaderboardId);
    for (LeaderboardRow& row : view.rows) {
        // After a sign-out the name is empty and no row is marked, not even one stored with an
        // empty name.
        row.mine = !userName_.empty() && row.player == userName_;
        // The first own row has the best rank, so later ones do not replace it. Only the rows
        // fetched are searched; if none is the player's, best stays empty.
        if (row.mine && !view.best) view.best = row;
    }
    return view;
}

// For an unknown board the result is the caller's own id, so it is valid only as long as the text
// passed in.
std::string_view LocalGameServices::LeaderboardTitle(std::string_view leaderboardId) const {
    const auto it = leaderboards_.find(leaderboardId);
    return it == leaderboards_.end() ? leaderboardId : std::string_view(it->second);
}

std::int64_t LocalGameServices::NowMs() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace qw
