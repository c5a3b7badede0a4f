#include "platform/sdk/local_game_services_overlay.hpp"

#include <string>

#include "platform/sdk/local_game_services.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {

void LogAchievements(const LocalGameServices& services) {
    int unlocked = 0;
    const std::vector<AchievementView> views = services.AchievementsScreen();
    for (const AchievementView& view : views)
        if (view.unlocked) ++unlocked;
    Debug::Log("game services: achievements screen: " + std::to_string(unlocked) + " of " +
               std::to_string(views.size()) + " unlocked");
}

void LogLeaderboard(const LocalGameServices& services, const std::string& leaderboardId) {
    const std::vector<LeaderboardRow> rows = services.LeaderboardScreen(leaderboardId, 1);
    std::string line = "game services: leaderboard screen " + leaderboardId + ": ";
    if (rows.empty())
        line += "no scores yet";
    else
        line += "best " + std::to_string(rows.front().score) + " by " + rows.front().player;
    Debug::Log(line);
}

}  // namespace

void LocalGameServicesOverlay::LateFrame(Engine&) {
    const std::optional<ScreenRequest>& screen = services_.OpenScreen();
    if (!screen) return;
    if (screen->kind == ScreenRequest::Kind::Achievements)
        LogAchievements(services_);
    else
        LogLeaderboard(services_, screen->leaderboardId);
    services_.CloseScreen();
}

}  // namespace qw
