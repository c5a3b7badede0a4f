#pragma once
// Forwards achievement reports to the game-services provider while the player is signed in. Keeps no
// record of what was sent: a report made again is sent again, one made while signed out is dropped.
#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"

class scr_achievements : public qw::Component {
  public:
    // The live one of the current scene; nullptr in a scene without one.
    static scr_achievements* instance();

    // progress in per cent, 100 unlocks.
    void AchievementReached(std::string_view achievementId, double progress);
    // The same; the game's own number and name of the achievement are not read.
    void AchievementReached(int ID, std::string_view name, std::string_view achievementId, double progress);
    void IncrementAchievementById(std::string_view achievementId, std::int32_t steps);
};
