#include "platform/system/calendar.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/param_name.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/log.hpp"
#include "support/build_paths.hpp"

// glibc's newlocale keeps the search list it builds from LOCPATH (a few bytes per locale it loads), which
// LeakSanitizer reports; only these tests set LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by its exact name, hence the C linkage. The pattern covers
    // only leaks with that function in their allocation stack, so others are still reported.
    return "leak:__argz_add_sep\n";
}

namespace qw {
namespace {

// Fills in the fields unchecked, so it can also build dates that do not exist, such as At(2023, 2,
// 29), for the validity tests. Omitted time parts mean midnight.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime{y, mo, d, h, mi, s};
}

class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::SetEcho(false); }
    // Runs even when an ASSERT ends a test early, so no injected clock or chosen locale reaches
    // the next test.
    void TearDown() override {
        Calendar::UseSystemClock();
        Calendar::SetTimeLocale("C");
        Debug::SetEcho(true);
    }
};

TEST_F(CalendarTest, SecondsRoundTripAcrossLeapYearsAndCenturies) {
    // The list takes in a leap century (2000), two centuries that are not leap years (1900 and
    // 2100), the years 1 and 9999, and times before 1970, whose second counts are negative:
    // 1969-12-31 23:59:59 is -1.
    for (DateTime d :
         {At(1970, 1, 1), At(1969, 12, 31, 23, 59, 59), At(2000, 2, 29, 12), At(2024, 12, 31, 23, 59, 59),
          At(2100, 3, 1), At(1900, 2, 28, 1, 2, 3), At(1, 1, 1), At(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_TRUE(d.IsValid()) << d.ToIsoString();
        EXPECT_EQ(DateTime::FromSeconds(d.ToSeconds()), d) << d.ToIsoString();
    }
    EXPECT_EQ(At(1970, 1, 1).ToSeconds(), 0);
    EXPECT_EQ(At(2001, 9, 9, 1, 46, 40).ToSeconds(), 1000000000);
    // 25 hours after 23:00 on 28 February is midnight two dates later. That is 1 March in 2024,
    // which has a 29 February, and 2 March in 2023, which has none.
    EXPECT_EQ(At(2024, 2, 28, 23, 0, 0).AddSeconds(3600 * 25), At(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(At(2023, 2, 28, 23, 0, 0).AddSeconds(3600 * 25), At(2023, 3, 2, 0, 0, 0));
}

TEST_F(CalendarTest, ValidityAndWeekdays) {
    EXPECT_FALSE(At(2023, 2, 29).IsValid());
    EXPECT_TRUE(At(2024, 2, 29).IsValid());
    // 1900 is divisible by 100 but not by 400, so it is not a leap year.
    EXPECT_FALSE(At(1900, 2, 29).IsValid());
    EXPECT_FALSE(At(2024, 4, 31).IsValid());
    EXPECT_FALSE(At(2024, 13, 1).IsValid());
    EXPECT_FALSE(At(2024, 1, 1, 24).IsValid());
    EXPECT_FALSE(At(2024, 1, 1, 0, 60).IsValid());
    EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);   // Thursday
    EXPECT_EQ(At(2024, 6, 16).DayOfWeek(), 0);  // Sunday
    // Four days before the epoch: with Sunday as 0 and the epoch's Thursday as 4, 4 - 4 gives 0.
    // Negative day numbers must work as well.
    EXPECT_EQ(At(1969, 12, 28).DayOfWeek(), 0);
    // Days of the year count from 0, so the last day of a leap year is 365, and 1 March 2023 is 31
    // + 28 = 59.
    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(At(2023, 3, 1).DayOfYear(), 59);
}

TEST_F(CalendarTest, NowFollowsTheSystemClockByDefault) {
    ASSERT_TRUE(Calendar::UsesSystemClock());
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, hence the offsets.
    DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
    DateTime now = Calendar::Now();
    // The two clocks are read one after the other, so a second may pass in between; the margin of
    // 2 absorbs that.
    EXPECT_LE(std::abs(now.ToSeconds() - expected.ToSeconds()), 2);
    Calendar::Advance(100000);  // ignored on the system clock
    EXPECT_LE(std::abs(Calendar::Now().ToSeconds() - expected.ToSeconds()), 2);
}

// Now() shows whole seconds, while the fractions given to Advance() must be kept and added up
// between calls.
TEST_F(CalendarTest, InjectedNowAdvancesOnlyWhenTold) {
    Calendar::SetNow(At(2025, 12, 31, 23, 59, 58));
    EXPECT_FALSE(Calendar::UsesSystemClock());
    EXPECT_EQ(Calendar::Now(), At(2025, 12, 31, 23, 59, 58));
    for (int frame = 0; frame < 29; ++frame) Calendar::Advance(1.0 / 30);
    EXPECT_EQ(Calendar::Now(), At(2025, 12, 31, 23, 59, 58));  // 29 frames are under a second
    // Thirty additions of 1.0 / 30 may round to slightly less than 1; the extra nanosecond makes
    // sure the second is reached.
    Calendar::Advance(1.0 / 30 + 1e-9);
    EXPECT_EQ(Calendar::Now(), At(2025, 12, 31, 23, 59, 59));
    // 1.5 seconds after 23:59:59 lies half a second into the new year, so the shown time is
    // exactly midnight.
    Calendar::Advance(1.5);
    EXPECT_EQ(Calendar::Now(), At(2026, 1, 1, 0, 0, 0));
    Calendar::Advance(86400.0 * 2);
    EXPECT_EQ(Calendar::Now(), At(2026, 1, 3, 0, 0, 0));
    Calendar::SetNow(At(2020, 5, 5));
    EXPECT_EQ(Calendar::Now(), At(2020, 5, 5));
    Calendar::UseSystemClock();
    EXPECT_TRUE(Calendar::UsesSystemClock());
    EXPECT_GT(Calendar::Now().year, 2020);
}

struct DaysCase {
    const char* what;
    std::int64_t secondsLater;  // b = a + secondsLater
    int days;
};

class CalendarDays : public ::testing::TestWithParam<DaysCase> {};

// Rounding is toward zero in both directions: 47 h gives 1 and -47 h gives -1, while 20 h and -20
// h both give 0. Rounding down would turn -20 h into -1.
TEST_P(CalendarDays, CountsWhole24HourPeriodsTowardZero) {
    const DaysCase c = GetParam();
    DateTime a = At(2024, 3, 30, 22, 15, 0);  // spans a month end and (in Europe) a DST switch
    DateTime b = a.AddSeconds(c.secondsLater);
    EXPECT_EQ(Calendar::DaysBetween(a, b), c.days) << c.what;
}

constexpr std::int64_t H = 3600;
// The last argument turns each description into a test name, because GoogleTest names may not
// contain the spaces found in texts such as "23 h 59 min".
INSTANTIATE_TEST_SUITE_P(Table, CalendarDays,
                         ::testing::Values(DaysCase{"same moment", 0, 0}, DaysCase{"20 h", 20 * H, 0},
                                           DaysCase{"23 h 59 min", 24 * H - 60, 0},
                                           DaysCase{"24 h", 24 * H, 1}, DaysCase{"30 h", 30 * H, 1},
                                           DaysCase{"47 h", 47 * H, 1}, DaysCase{"48 h", 48 * H, 2},
                                           DaysCase{"50 h", 50 * H, 2}, DaysCase{"a year", 365 * 24 * H, 365},
                                           DaysCase{"clock set back 20 h", -20 * H, 0},
                                           DaysCase{"clock set back 24 h", -24 * H, -1},
                                           DaysCase{"clock set back two days", -48 * H, -2},
                                           DaysCase{"clock set back two days and an hour", -49 * H, -2},
                                           DaysCase{"clock set back 47 h", -47 * H, -1}),
                         [](const auto& info) { return test::ParamName(info.param.what); });

// Elapsed time counts, not changes of date. The first pair is one second short of 48 hours and
// gives 1, the second is exactly 48 hours across 29 February and gives 2, and two hours across New
// Year give 0.
TEST_F(CalendarTest, DaysBetweenUsesClockFaceTimeAcrossMonths) {
    EXPECT_EQ(Calendar::DaysBetween(At(2024, 2, 28, 12), At(2024, 3, 1, 11, 59, 59)), 1);
    EXPECT_EQ(Calendar::DaysBetween(At(2024, 2, 28, 12), At(2024, 3, 1, 12)), 2);
    EXPECT_EQ(Calendar::DaysBetween(At(2024, 12, 31, 23), At(2025, 1, 1, 1)), 0);
}

TEST_F(CalendarTest, IsoFormParsesExactly) {
    DateTime d;
    std::string error;
    ASSERT_TRUE(Calendar::TryParseIso("2025-02-28T07:08:09", d, &error)) << error;
    EXPECT_EQ(d, At(2025, 2, 28, 7, 8, 9));
    EXPECT_EQ(d.ToIsoString(), "2025-02-28T07:08:09");
    // The error argument can be left out.
    ASSERT_TRUE(Calendar::TryParseIso("2024-02-29T23:59:59", d));
    EXPECT_EQ(d, At(2024, 2, 29, 23, 59, 59));
}

// Text of the wrong shape is answered with the expected pattern, and text of the right shape with
// the field and value that are out of range. The day is checked against its month, so 29 is
// refused for February 2025 and 31 for April.
TEST_F(CalendarTest, IsoFormFailsClearly) {
    struct Bad {
        const char* text;
        const char* says;
    };
    for (Bad bad :
         {Bad{"", "expected YYYY-MM-DDTHH:MM:SS"}, Bad{"2025-02-28", "expected YYYY-MM-DDTHH:MM:SS"},
          Bad{"2025-02-28 07:08:09", "expected YYYY-MM-DDTHH:MM:SS"}, Bad{"2025-2-28T07:08:09", "expected"},
          Bad{"2025-02-28T07:08:09Z", "expected"}, Bad{"tomorrow", "\"tomorrow\""},
          Bad{"2025-13-01T00:00:00", "month 13"}, Bad{"2025-00-01T00:00:00", "month 0"},
          Bad{"2025-02-29T00:00:00", "day 29"}, Bad{"2025-04-31T00:00:00", "day 31"},
          Bad{"2025-01-00T00:00:00", "day 0"}, Bad{"2025-01-01T24:00:00", "hour 24"},
          Bad{"2025-01-01T23:60:00", "minute 60"}, Bad{"2025-01-01T23:59:60", "second 60"}}) {
        // A marker date: a failed parse must leave the caller's value untouched, which is compared
        // below.
        DateTime d = At(1999, 9, 9);
        std::string error;
        EXPECT_FALSE(Calendar::TryParseIso(bad.text, d, &error)) << bad.text;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.text << " -> " << error;
        EXPECT_EQ(d, At(1999, 9, 9)) << bad.text;
        EXPECT_FALSE(Calendar::TryParseIso(bad.text, d)) << bad.text;  // without an error string too
    }
}

// --- the regional general form ----------------------------------------------------------------------------

const std::vector<DateTime>& Moments() {
    // Chosen to expose a form that loses or swaps something: midnight and noon both read 12 on a
    // 12-hour clock, 4 July would still be a valid date with day and month exchanged, and day 31
    // cannot pass for a month.
    static const std::vector<DateTime> moments = {At(2025, 1, 31, 14, 5, 9), At(2024, 2, 29, 0, 0, 0),
                                                  At(2030, 12, 1, 12, 0, 0), At(2001, 7, 4, 23, 59, 59),
                                                  At(2026, 10, 25, 1, 30, 0)};
    return moments;
}

// Writes and rereads each moment under one locale, which stays selected on return. The ASSERT
// macros end only this helper, so the calling test goes on after a failure.
void ExpectRoundTrips(const std::string& locale) {
    ASSERT_TRUE(Calendar::SetTimeLocale(locale)) << locale;
    for (const DateTime& m : Moments()) {
        std::string text = Calendar::ToGeneralString(m);
        ASSERT_FALSE(text.empty()) << locale;
        DateTime back;
        ASSERT_TRUE(Calendar::TryParseGeneral(text, back)) << locale << ": \"" << text << "\"";
        EXPECT_EQ(back, m) << locale << ": \"" << text << "\"";
    }
}

TEST_F(CalendarTest, GeneralFormUnderC) {
    ASSERT_TRUE(Calendar::SetTimeLocale("C"));
    EXPECT_EQ(Calendar::TimeLocaleName(), "C");
    // The C locale's own date format, %x, would give 01/31/25; the general form writes the year in
    // full.
    EXPECT_EQ(Calendar::ToGeneralString(At(2025, 1, 31, 14, 5, 9)), "01/31/2025 14:05:09");
    ExpectRoundTrips("C");
    ExpectRoundTrips("POSIX");
}

TEST_F(CalendarTest, GeneralFormRejectsGarbage) {
    ASSERT_TRUE(Calendar::SetTimeLocale("C"));
    // The list mixes two-digit and four-digit years because both are readable. Among the faults
    // are a missing time, a doubled blank, a missing leading zero, a three-digit year, trailing
    // text, and days that do not exist, such as 29 February 2025.
    for (const char* bad : {"",
                            " ",
                            "garbage",
                            "01/31/25",
                            "14:05:09",
                            "01/31/25 14:05:09 extra",
                            "02/30/25 10:00:00",
                            "13/01/25 10:00:00",
                            "01/31/25 25:00:00",
                            "1/31/25 14:05:09",
                            "01/31/25  14:05:09",
                            "31.01.2025 14:05:09",
                            "2025-01-31T14:05:09",
                            "01/31/25 02:05:09 PM",
                            "01/31/0025 14:05:09",
                            "01/31/025 14:05:09",
                            "1/31/2025 14:05:09",
                            "01/31/2025  14:05:09",
                            "02/29/2025 10:00:00",
                            "01/31/2025 14:05:09 extra"}) {
        DateTime d = At(1999, 9, 9);
        EXPECT_FALSE(Calendar::TryParseGeneral(bad, d)) << "\"" << bad << "\"";
        EXPECT_EQ(d, At(1999, 9, 9));
    }
    // The explicit length of 19 keeps the NUL and the x after the 17 characters of date and time.
    // A parser that stopped at the NUL, as C string functions do, would overlook them and accept
    // the text.
    std::string embedded("01/31/25 14:05:09\0x", 19);
    DateTime d;
    EXPECT_FALSE(Calendar::TryParseGeneral(embedded, d));
}

TEST_F(CalendarTest, GeneralFormKeepsTheYearPastTheTwoDigitPivot) {
    // Two digits read 69 to 99 back as 19xx: a play date saved from 2069 on would look a century old.
    ASSERT_TRUE(Calendar::SetTimeLocale("C"));
    // The years lie on both sides of the pivot: 2068 would survive two digits, 2069 would come
    // back as 1969, and 2100 as 2000.
    for (const DateTime& m : {At(2068, 12, 31, 23, 59, 59), At(2069, 1, 1, 0, 0, 0), At(2099, 6, 15, 8, 0, 0),
                              At(2100, 3, 1, 12, 0, 0), At(2468, 2, 29, 7, 7, 7)}) {
        const std::string text = Calendar::ToGeneralString(m);
        DateTime back;
        ASSERT_TRUE(Calendar::TryParseGeneral(text, back)) << text;
        EXPECT_EQ(back, m) << text;
    }
}

TEST_F(CalendarTest, GeneralFormStillReadsTheTwoDigitFormAlreadyStored) {
    ASSERT_TRUE(Calendar::SetTimeLocale("C"));
    struct Case {
        DateTime now;
        const char* stored;
        DateTime read;
    };
    // The century is the one that puts the stored moment nearest to now.
    const std::vector<Case> cases = {
        {At(2025, 3, 14, 9, 30, 0), "03/13/25 09:30:00", At(2025, 3, 13, 9, 30, 0)},
        {At(2025, 3, 14, 9, 30, 0), "12/31/99 23:00:00", At(1999, 12, 31, 23, 0, 0)},
        {At(2069, 1, 2, 0, 0, 0), "01/01/69 00:00:00", At(2069, 1, 1, 0, 0, 0)},
        {At(2070, 5, 1, 0, 0, 0), "12/30/69 10:00:00", At(2069, 12, 30, 10, 0, 0)},
        {At(2101, 1, 1, 0, 0, 0), "12/31/00 12:00:00", At(2100, 12, 31, 12, 0, 0)},
    };
    // The reading depends on the clock, so each row sets its own. In March 2025, "99" may mean
    // 1999 or 2099; the first is about 25 years away and the second nearly 75, so 1999 wins. On 1
    // January 2101, "12/31/00" is the day before, in 2100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Calendar::SetNow(c.now);
        DateTime back;
        ASSERT_TRUE(Calendar::TryParseGeneral(c.stored, back));
        EXPECT_EQ(back, c.read);
    }
    Calendar::UseSystemClock();
}

TEST_F(CalendarTest, UnusableLocaleFallsBackToC) {
    // Emptied first, so that the line count below covers this fallback alone.
    Debug::Clear();
    EXPECT_FALSE(Calendar::SetTimeLocale("xx_NOWHERE.UTF-8"));
    EXPECT_EQ(Calendar::TimeLocaleName(), "C");
    EXPECT_EQ(Calendar::ToGeneralString(At(2025, 1, 31, 14, 5, 9)), "01/31/2025 14:05:09");
    // An unusable locale is worth one log line naming it, but it does not count as an error, since
    // formatting continues under C.
    EXPECT_EQ(Debug::ErrorCount(), 0u);
    ASSERT_EQ(Debug::LineCount(), 1u);
    EXPECT_NE(Debug::Lines(1)[0].find("xx_NOWHERE.UTF-8"), std::string::npos);
    Debug::Clear();
}

TEST_F(CalendarTest, EnvironmentChoosesTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because the setenv() calls below may replace the storage behind saved, which is
    // afterwards only tested for null.
    std::string keep = saved != nullptr ? saved : "";
    // LC_ALL outranks LC_TIME and LANG, so setting it alone decides which locale the environment
    // names.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_FALSE(Calendar::SetTimeLocale(""));
    EXPECT_EQ(Calendar::TimeLocaleName(), "C");
    setenv("LC_ALL", "POSIX", 1);
    EXPECT_TRUE(Calendar::SetTimeLocale(""));
    EXPECT_EQ(Calendar::TimeLocaleName(), "POSIX");
    if (saved != nullptr)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Locales other than C and POSIX that this machine can use: those `locale -a` lists, else (glibc with locale
// sources but none compiled, as on a bare Debian image) two compiled here into a private LOCPATH.
std::vector<std::string> FindOtherLocales() {
    std::vector<std::string> found;
    if (FILE* pipe = popen("locale -a 2>/dev/null", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::string name(line);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            std::string lower;
            for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (name.empty() || lower == "c" || lower == "posix" || lower.rfind("c.", 0) == 0) continue;
            found.push_back(name);
        }
        pclose(pipe);
    }
    if (!found.empty()) return found;

    namespace fs = std::filesystem;
    if (!fs::exists("/usr/share/i18n/locales/de_DE") || !fs::exists("/usr/share/i18n/locales/en_US") ||
        std::system("command -v localedef >/dev/null 2>&1") != 0)
        return found;
    // Compiled once per build tree and kept there: localedef takes seconds a locale, and each case
    // runs in a process of its own. A run that loses the race to put its folder in place uses the winner's.
    const fs::path dir = fs::path(QW_BUILD_TREE) / "test-locales";
    if (!fs::exists(dir)) {
        const fs::path staging = fs::path(QW_BUILD_TREE) / ("test-locales." + std::to_string(getpid()));
        fs::create_directories(staging);
        for (const char* name : {"de_DE", "en_US"}) {
            const std::string command = std::string("localedef -i ") + name + " -f UTF-8 '" +
                                        (staging / name).string() + ".UTF-8' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) continue;  // the check below leaves it out
        }
        std::error_code ec;
        fs::rename(staging, dir, ec);
        if (ec) fs::remove_all(staging, ec);
    }
    for (const char* name : {"de_DE", "en_US"})
        if (fs::exists(dir / (std::string(name) + ".UTF-8"))) found.push_back(std::string(name) + ".UTF-8");
    if (!found.empty()) setenv("LOCPATH", dir.c_str(), 1);  // newlocale reads it at each call
    return found;
}

// The search starts other programs and may compile locales, so it runs once, on first use, and its
// result is shared.
const std::vector<std::string>& OtherLocales() {
    static const std::vector<std::string> locales = FindOtherLocales();
    return locales;
}

TEST_F(CalendarTest, GeneralFormRoundTripsUnderOtherLocales) {
    const std::vector<std::string>& locales = OtherLocales();
    if (locales.empty()) GTEST_SKIP() << "no locale besides C and POSIX on this machine";
    // The search drops names starting with "c.", so this one is tried by name.
    ExpectRoundTrips("C.UTF-8");
    std::vector<std::string> differing;  // locales whose form differs from C's
    const DateTime m = At(2025, 1, 31, 14, 5, 9);
    Calendar::SetTimeLocale("C");
    const std::string cText = Calendar::ToGeneralString(m);
    for (const std::string& locale : locales) {
        // Leaves the locale selected, which the comparison on the next line relies on.
        ExpectRoundTrips(locale);
        if (Calendar::ToGeneralString(m) != cText) differing.push_back(locale);
    }
    // A string written under one locale is refused under another whose form differs.
    for (const std::string& writer : differing) {
        // Tried in both directions, C text under the other locale and the reverse, because a
        // silent misreading could swap day and month.
        Calendar::SetTimeLocale(writer);
        const std::string text = Calendar::ToGeneralString(m);
        DateTime d = At(1999, 9, 9);
        EXPECT_FALSE(Calendar::TryParseGeneral(cText, d)) << "C \"" << cText << "\" read under " << writer;
        Calendar::SetTimeLocale("C");
        EXPECT_FALSE(Calendar::TryParseGeneral(text, d)) << writer << " \"" << text << "\" read under C";
        EXPECT_EQ(d, At(1999, 9, 9));
    }
}

TEST_F(CalendarTest, GeneralFormOfTwoCommonLocales) {
    const std::vector<std::string>& locales = OtherLocales();
    // `locale -a` on glibc spells the encoding utf8, so de_DE.utf8 counts as de_DE.UTF-8; the
    // first five characters are the language and country.
    auto has = [&](const std::string& name) {
        for (const std::string& l : locales)
            if (l == name || l == name.substr(0, 5) + ".utf8") return true;
        return false;
    };
    if (!has("de_DE.UTF-8") || !has("en_US.UTF-8")) GTEST_SKIP() << "de_DE and en_US not available";
    const DateTime m = At(2025, 1, 31, 14, 5, 9);
    ASSERT_TRUE(Calendar::SetTimeLocale("de_DE.UTF-8"));
    const std::string german = Calendar::ToGeneralString(m);
    EXPECT_EQ(german, "31.01.2025 14:05:09");
    ASSERT_TRUE(Calendar::SetTimeLocale("en_US.UTF-8"));
    const std::string american = Calendar::ToGeneralString(m);
    EXPECT_EQ(american, "01/31/2025 02:05:09 PM");
    DateTime d;
    // en_US is still selected here, so the dotted date without AM or PM must be refused.
    EXPECT_FALSE(Calendar::TryParseGeneral(german, d));
    // 12 AM is hour 0, a case that a reader taking the hour as written would get wrong.
    ASSERT_TRUE(Calendar::TryParseGeneral("01/31/2025 12:00:00 AM", d));
    EXPECT_EQ(d, At(2025, 1, 31, 0, 0, 0));
    ASSERT_TRUE(Calendar::SetTimeLocale("de_DE.UTF-8"));
    EXPECT_FALSE(Calendar::TryParseGeneral(american, d));
}

}  // namespace
}  // namespace qw
