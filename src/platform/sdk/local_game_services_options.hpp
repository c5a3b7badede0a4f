#pragma once
// What the local provider is told about the game's account: its achievements and leaderboards and
// how sign-in behaves. Filled from the game's services configuration.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qw {

struct AchievementDefinition {
    std::string id;
    std::string title;
    // 0: unlocked by one report. Otherwise the steps that unlock it, counted by increments.
    std::int32_t targetSteps = 0;
    // How to unlock it, in a line the achievements screen shows under the title.
    std::string description;
};

struct LeaderboardDefinition {
    std::string id;
    std::string title;
};

struct LocalGameServicesOptions {
    bool signInFails = false;
    // Empty: sign in as the desktop user.
    std::string displayName;
    std::vector<AchievementDefinition> achievements;
    std::vector<LeaderboardDefinition> leaderboards;
    // Milliseconds since the Unix epoch, for the time of each score. Empty: the system clock.
    std::function<std::int64_t()> clock;
};

}  // namespace qw
