/*
 * Passes the run's full-speed events on to the profile and the achievements. Neither function
 * remembers being called, so each call counts again.
 */
#include "services/profile_link.hpp"

#include "platform/core/saturating.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"

void ReportMaxSpeedReached() {
    qw::CountUp(scr_playerProfile::counter_maxSpeedReached);
    // The profile count above doesn't depend on a live scr_achievements; without one only the
    // unlock is lost.
    if (scr_achievements* a = scr_achievements::instance())
        a->AchievementReached(ServiceIds::achievement_insane_speed, 100.0);
}

void ReportFullSpeedAnnounced() {
    scr_achievements* a = scr_achievements::instance();
    if (!a) return;
    for (const std::string* id :
         {&ServiceIds::achievement_speed_lover, &ServiceIds::achievement_speed_junkie,
          &ServiceIds::achievement_speed_lunatic, &ServiceIds::achievement_speed_maniac,
          &ServiceIds::achievement_speed_freak})
        a->IncrementAchievementById(*id, 1);
}
