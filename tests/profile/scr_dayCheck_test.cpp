/*
 * The stored play date is turned into a number of days passed, and these tests fix the clock and
 * the stored text to check that number. The count goes from the store through the day check into
 * the static profile, where a load uses it to continue or restart the streak. Saving goes the
 * other way and writes the current moment and the streak from memory. The last tests cover dates
 * written with two-digit years and the limits of the streak counter.
 */
#include "profile/scr_dayCheck.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/profile_keys.hpp"
#include "profile_test_support.hpp"

namespace qw::test {
namespace {

namespace keys = ProfileKeys;
using P = scr_playerProfile;

class DayCheckTest : public ProfileTest {};

TEST_F(DayCheckTest, CountsWholeDaysSinceThePlayDate) {
    struct Case {
        const char* name;
        std::int64_t secondsAgo;
        int days;
    };
    // A day is a full 24 hours, not a change of calendar date, and the rest is cut towards zero.
    // So 47 h give 1, 23 h ahead give 0, and 25 h ahead give -1, where rounding down would give
    // -2.
    const std::vector<Case> cases = {
        {"just saved", 0, 0},
        {"23 h 59 min", 23 * kHour + 59 * kMinute, 0},
        {"24 h", 24 * kHour, 1},
        {"47 h", 47 * kHour, 1},
        {"48 h", 48 * kHour, 2},
        {"a year", 365 * 24 * kHour, 365},
        {"less than a day ahead", -23 * kHour, 0},
        {"25 h ahead", -25 * kHour, -1},
        {"two days ahead", -48 * kHour, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string date = PlayedAgo(c.secondsAgo);
        store_.SetString(keys::kPlayDate, date);
        // Cleared so that the comparison below cannot be met by the text of the case before.
        P::lastPlayedDate.clear();
        EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), c.days);
        EXPECT_EQ(P::lastPlayedDate, date);  // refreshed from the store
    }
    EXPECT_EQ(Debug::LineCount(), 0u);
}

TEST_F(DayCheckTest, FirstTimePlayingIsOneDayWithoutLookingAtTheDate) {
    // This flag decides before the date is read. Neither bad text nor the earlier marker in memory
    // is touched, and no line is logged.
    P::firstTimePlaying = true;
    P::lastPlayedDate = "kept";
    for (const char* stored : {"", "not a date"}) {
        store_.SetString(keys::kPlayDate, stored);
        EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), 1);
    }
    // Played this very moment would count as 0 days, yet the flag still makes it 1.
    store_.SetString(keys::kPlayDate, PlayedAgo(0));
    EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), 1);
    EXPECT_EQ(P::lastPlayedDate, "kept");
    EXPECT_EQ(Debug::LineCount(), 0u);
}

TEST_F(DayCheckTest, AnUnknownPlayDateIsANewDayAndSaysSoInOneLine) {
    struct Case {
        const char* name;
        bool stored;
        const char* text;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"missing", false, "", "no play date stored"},
        {"empty", true, "", "no play date stored"},
        {"another regional form", true, "14.03.2025 09:30:00", "\"14.03.2025 09:30:00\" cannot be read"},
        {"garbage", true, "yesterday-ish", "\"yesterday-ish\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the store empties it, so the missing case really has no key and no case inherits
        // the text of another.
        store_.Close();
        Debug::Clear();
        if (c.stored) store_.SetString(keys::kPlayDate, c.text);
        EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), 1);
        // The text is taken over as it stands, even when it cannot be read as a date.
        EXPECT_EQ(P::lastPlayedDate, c.text);
        const std::vector<std::string> lines = Debug::Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("counted as a new day"), std::string::npos) << lines[0];
    }
}

TEST_F(DayCheckTest, SaveDaysStoresNowAndTheStreak) {
    P::openedContinuousDays = 4;
    P::lastPlayedDate = "before";
    scr_dayCheck::SaveDays();
    EXPECT_EQ(store_.GetString(keys::kPlayDate), Calendar::ToGeneralString(kNow));
    EXPECT_EQ(store_.GetInt(keys::kOpenedContinuousDays), 4);
    // Saving changes the store alone. The date in memory stays at its old text until the next
    // check reads it back.
    EXPECT_EQ(P::lastPlayedDate, "before");

    // Read back in the same form: a day later is one day.
    Calendar::SetNow(kNow.AddSeconds(24 * kHour));
    EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), 1);
    // One second short of 24 hours is still the same day.
    Calendar::SetNow(kNow.AddSeconds(24 * kHour - 1));
    EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), 0);
}

TEST_F(DayCheckTest, TheStreakSurvivesEveryYear) {
    struct Case {
        const char* name;
        DateTime saved;
        std::int64_t hoursLater;
        int streakAfterLoad;
    };
    // A streak of 3 at the save: 30 hours later is the next day, 50 hours later starts again.
    const std::vector<Case> cases = {
        {"2068, next day", {2068, 12, 31, 20, 0, 0}, 30, 4},
        {"2069, next day", {2069, 1, 1, 10, 0, 0}, 30, 4},
        {"2099 into 2100, next day", {2099, 12, 31, 12, 0, 0}, 30, 4},
        {"2069, two days", {2069, 6, 1, 10, 0, 0}, 50, 1},
        {"2069, same day", {2069, 6, 1, 10, 0, 0}, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.Close();
        // Needed because a missing key counts as playing for the first time, which makes each load
        // a new day: the cases of 50 and 20 hours would then give 4.
        keys::SetBool(keys::kFirstTimePlaying, false);
        Calendar::SetNow(c.saved);
        // The 3 reaches the load through the store, written by the save on the next line.
        P::openedContinuousDays = 3;
        scr_dayCheck::SaveDays();
        Calendar::SetNow(c.saved.AddSeconds(c.hoursLater * kHour));
        LoadProfile();
        EXPECT_EQ(P::openedContinuousDays, c.streakAfterLoad);
    }
}

TEST_F(DayCheckTest, APlayDateStoredInTheTwoDigitFormStillCounts) {
    // What earlier versions wrote under C: month/day/two-digit year.
    struct Case {
        const char* stored;
        DateTime now;
        int days;
    };
    // In hours the gaps are 24, 10.5, 26 and 50. The last one gives 2 days only if 69 is taken as
    // 2069, so the century has to suit the current date.
    const std::vector<Case> cases = {
        {"03/13/25 09:30:00", {2025, 3, 14, 9, 30, 0}, 1},
        {"03/14/25 09:30:00", {2025, 3, 14, 20, 0, 0}, 0},
        {"12/31/68 22:00:00", {2069, 1, 2, 0, 0, 0}, 1},
        {"01/01/69 10:00:00", {2069, 1, 3, 12, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store_.SetString(keys::kPlayDate, c.stored);
        Calendar::SetNow(c.now);
        EXPECT_EQ(scr_dayCheck::DaysPassedCheck(), c.days);
    }
    EXPECT_EQ(Debug::LineCount(), 0u);
}

TEST_F(DayCheckTest, AddContinuousDaysChangesMemoryOnly) {
    P::openedContinuousDays = -2;
    scr_dayCheck::AddContinuousDays();
    EXPECT_EQ(P::openedContinuousDays, -1);
    // The raised streak is not stored by this call; a caller that wants to keep it has to save it.
    EXPECT_FALSE(store_.HasKey(keys::kOpenedContinuousDays));

    // Adding 1 to the largest int is undefined behaviour in C++, so the counter stays where it is.
    P::openedContinuousDays = INT_MAX;  // a stored value taken as it is must not overflow
    scr_dayCheck::AddContinuousDays();
    EXPECT_EQ(P::openedContinuousDays, INT_MAX);
}

}  // namespace
}  // namespace qw::test
