#include "profile/scr_dayCheck.hpp"

#include <string>

#include "platform/core/saturating.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"

int scr_dayCheck::DaysPassedCheck() {
    return CountDays(true);
}

int scr_dayCheck::CountDays(bool logUnreadable) {
    const qw::DateTime now = qw::Calendar::Now();
    if (scr_playerProfile::firstTimePlaying) return 1;

    scr_playerProfile::lastPlayedDate = qw::PlayerPrefs::GetString(ProfileKeys::kPlayDate, "");
    qw::DateTime played;
    if (!qw::Calendar::TryParseGeneral(scr_playerProfile::lastPlayedDate, played)) {
        // Nothing tells how long ago the player was here. One day keeps the streak going: the player
        // should not lose it because the regional settings changed under the stored text.
        if (logUnreadable) {
            if (scr_playerProfile::lastPlayedDate.empty())
                qw::Debug::Log("day check: no play date stored; counted as a new day");
            else
                qw::Debug::Log("day check: play date \"" + scr_playerProfile::lastPlayedDate +
                               "\" cannot be read in the current regional form; counted as a new day");
        }
        return 1;
    }
    return qw::Calendar::DaysBetween(played, now);
}

void scr_dayCheck::AddContinuousDays() {
    // The stored streak is taken as it is; only the step past the largest value is held back.
    qw::CountUp(scr_playerProfile::openedContinuousDays);
}

void scr_dayCheck::SaveDays() {
    qw::PlayerPrefs::SetString(ProfileKeys::kPlayDate, qw::Calendar::ToGeneralString(qw::Calendar::Now()));
    qw::PlayerPrefs::SetInt(ProfileKeys::kOpenedContinuousDays, scr_playerProfile::openedContinuousDays);
}
