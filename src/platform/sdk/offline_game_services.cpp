/*
 * Posts each request's handler to the queue with false, so it runs from a later Pump() and not
 * inside the call. Ids, amounts, steps and runs are ignored, and nothing is stored.
 */
#include "platform/sdk/offline_game_services.hpp"

#include <utility>

namespace qw {

void OfflineGameServices::Authenticate(ResultHandler onDone) {
    queue_.Post(std::move(onDone), false);
}

void OfflineGameServices::ReportProgress(std::string_view, double, ResultHandler onDone) {
    queue_.Post(std::move(onDone), false);
}

void OfflineGameServices::IncrementAchievement(std::string_view, std::int32_t, ResultHandler onDone) {
    queue_.Post(std::move(onDone), false);
}

void OfflineGameServices::ReportScore(std::int64_t, std::string_view, const ScoreRun&, ResultHandler onDone) {
    queue_.Post(std::move(onDone), false);
}

}  // namespace qw
