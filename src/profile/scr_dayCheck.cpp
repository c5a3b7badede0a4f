#include "profile/scr_dayCheck.hpp"

#include "platform/core/saturating.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/day_count.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

int scr_dayCheck::DaysPassedCheck() {
    return CountDaysSincePlayDate(scr_playerProfile::firstTimePlaying, scr_playerProfile::lastPlayedDate,
                                  true);
}

void scr_dayCheck::AddContinuousDays() {
    // The stored streak is taken as it is; only the step past the largest value is held back.
    qw::CountUp(scr_playerProfile::openedContinuousDays);
}

void scr_dayCheck::SaveDays() {
    qw::PlayerPrefs::SetString(ProfileKeys::kPlayDate, qw::Calendar::ToGeneralString(qw::Calendar::Now()));
    qw::PlayerPrefs::SetInt(ProfileKeys::kOpenedContinuousDays, scr_playerProfile::openedContinuousDays);
}
