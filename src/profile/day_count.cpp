#include "profile/day_count.hpp"

#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"

int CountDaysSincePlayDate(bool firstTimePlaying, std::string& lastPlayedDate, bool logUnreadable) {
    const qw::DateTime now = qw::Calendar::Now();
    if (firstTimePlaying) return 1;

    lastPlayedDate = qw::PlayerPrefs::GetString(ProfileKeys::kPlayDate, "");
    qw::DateTime played;
    if (!qw::Calendar::TryParseGeneral(lastPlayedDate, played)) {
        // Nothing tells how long ago the player was here. One day keeps the streak going: the player
        // should not lose it because the regional settings changed under the stored text.
        if (logUnreadable) {
            if (lastPlayedDate.empty())
                qw::Debug::Log("day check: no play date stored; counted as a new day");
            else
                qw::Debug::Log("day check: play date \"" + lastPlayedDate +
                               "\" cannot be read in the current regional form; counted as a new day");
        }
        return 1;
    }
    return qw::Calendar::DaysBetween(played, now);
}
