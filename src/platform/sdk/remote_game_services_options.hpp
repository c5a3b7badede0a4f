#pragma once
// What the remote provider is told: where its server is, what to call the player, and the game's
// achievements and leaderboards (an incremental achievement's steps become a per cent for the server).
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/local_game_services_options.hpp"

namespace qw {

struct RemoteGameServicesOptions {
    std::string url;          // "http://host:port" of a quarnwick-services server
    std::string displayName;  // empty: the desktop user's name
    std::vector<AchievementDefinition> achievements;
    std::vector<LeaderboardDefinition> leaderboards;
    int topCount = 10;    // rows of the leaderboard screen's top
    int aroundRange = 1;  // rows above and below the player when they are not in the top
    // After a failed attempt the queue waits this long, doubling up to the most.
    double retrySeconds = 2;
    double maxRetrySeconds = 60;
    // Seconds on a steady clock, for the waits. Empty: the system's.
    std::function<double()> clock;
};

}  // namespace qw
