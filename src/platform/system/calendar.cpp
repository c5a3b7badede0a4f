/*
 * Does its date arithmetic on a count of days since 1970, so adding seconds, weekdays and
 * differences all pass through DaysFromCivil and CivilFromDays. Now reads either the system clock
 * or a fixed start plus elapsed time, both chosen through one shared clock state. The text
 * conversions share a time locale that is picked on first use and put in force just for the length
 * of one strftime or strptime call. Parsing general text formats the result again and compares, so
 * leniently read input is refused.
 */
#include "platform/system/calendar.hpp"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/system/log.hpp"

namespace qw {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 to 1970-01-01. That date has era 4 and day 135080 of it: 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the year of the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 are January and February, whose year is then raised by
    // one.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; callers check it first.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Rounds down where C++ division truncates: -1 over 86400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

struct Clock {
    bool fixed = false;
    DateTime start;
    double elapsed = 0;  // seconds since start
};
Clock g_clock;

struct TimeLocale {
    locale_t handle = static_cast<locale_t>(0);
    std::string name;
    bool chosen = false;
};
TimeLocale g_locale;

// Makes the choice on first use, so a conversion never runs without one.
locale_t CurrentLocale() {
    if (!g_locale.chosen) Calendar::SetTimeLocale("");
    return g_locale.handle;
}

std::tm ToTm(const DateTime& moment) {
    std::tm t{};
    t.tm_year = moment.year - 1900;
    t.tm_mon = moment.month - 1;
    t.tm_mday = moment.day;
    t.tm_hour = moment.hour;
    t.tm_min = moment.minute;
    t.tm_sec = moment.second;
    // strftime takes the weekday and day of the year from these fields rather than from the date,
    // so they are worked out here.
    t.tm_wday = moment.DayOfWeek();
    t.tm_yday = moment.DayOfYear();
    t.tm_isdst = -1;
    return t;
}

// Runs f with the time locale as the calling thread's locale.
template <typename F>
auto WithTimeLocale(F f) {
    // uselocale affects the calling thread alone; putting the previous locale back keeps other
    // code's formatting unchanged.
    locale_t previous = uselocale(CurrentLocale());
    auto result = f();
    uselocale(previous);
    return result;
}

}  // namespace

bool DateTime::IsValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    DateTime moment;
    // Rounding down keeps the rest within 0 to 86399: second -1 is day -1 with 86399 left, or
    // 1969-12-31 23:59:59.
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const auto rest = static_cast<int>(seconds - days * kSecondsPerDay);
    CivilFromDays(days, moment.year, moment.month, moment.day);
    moment.hour = rest / 3600;
    moment.minute = rest / 60 % 60;
    moment.second = rest % 60;
    return moment;
}

int DateTime::DayOfWeek() const {
    const std::int64_t days = DaysFromCivil(year, month, day);
    // Day 0 was a Thursday, hence the 4. Below -4 the remainder is zero or negative, so the second
    // form counts back from Saturday: day -5 gives 6, day -6 gives 5.
    return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1));
}

std::string DateTime::ToIsoString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

DateTime Calendar::Now() {
    if (g_clock.fixed)
        return g_clock.start.AddSeconds(static_cast<std::int64_t>(std::floor(g_clock.elapsed)));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second, reported as 60, is shown as 59 so that the result passes IsValid.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void Calendar::SetNow(DateTime now) {
    // Elapsed time restarts at zero, dropping any fraction gathered before.
    g_clock = Clock{true, now, 0};
}

void Calendar::Advance(double seconds) {
    if (g_clock.fixed) g_clock.elapsed += seconds;
}

void Calendar::UseSystemClock() {
    g_clock = Clock{};
}

bool Calendar::UsesSystemClock() {
    return !g_clock.fixed;
}

namespace {

// The time locale the environment names, as setlocale would pick it; "C" when none is set.
std::string EnvironmentTimeLocale() {
    // The first variable that is set and not empty wins. The result serves as the recorded name
    // and in the log.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

}  // namespace

bool Calendar::SetTimeLocale(std::string_view name) {
    const std::string wanted = name.empty() ? EnvironmentTimeLocale() : std::string(name);
    // The name "" makes newlocale read the environment itself, exactly as setlocale would.
    locale_t handle = newlocale(LC_TIME_MASK, name.empty() ? "" : wanted.c_str(), static_cast<locale_t>(0));
    bool usable = handle != static_cast<locale_t>(0);
    if (!usable) {
        Debug::Log("calendar: time locale \"" + wanted + "\" is unusable, using \"C\"");
        handle = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    // The old locale is freed only once its replacement exists; no thread setting still points to
    // it, since WithTimeLocale restores the previous one.
    if (g_locale.handle != static_cast<locale_t>(0)) freelocale(g_locale.handle);
    g_locale = TimeLocale{handle, usable ? wanted : std::string("C"), true};
    return usable;
}

std::string Calendar::TimeLocaleName() {
    // Called for its side effect: before the first choice the name would be empty.
    CurrentLocale();
    return g_locale.name;
}

namespace {

// The locale's short date with the year written whole: many short dates (C's among them) write two
// digits, which read back a century off from 2069 on. The time stays the locale's long time.
std::string FullYearForm() {
    std::string date = nl_langinfo_l(D_FMT, CurrentLocale());
    std::string time = nl_langinfo_l(T_FMT, CurrentLocale());
    if (date.empty()) date = "%x";
    if (time.empty()) time = "%X";
    // Turns "%m/%d/%y" into "%m/%d/%Y", searching on past each replaced pair.
    for (std::size_t at = date.find("%y"); at != std::string::npos; at = date.find("%y", at + 2))
        date[at + 1] = 'Y';
    return date + " " + time;
}

// The form written before the year was kept whole: strftime's own short date and long time.
constexpr const char* kShortYearForm = "%x %X";

bool ShortYearFormDropsTheCentury() {
    return std::string_view(nl_langinfo_l(D_FMT, CurrentLocale())).find("%y") != std::string_view::npos;
}

std::string Format(const DateTime& moment, const std::string& form) {
    const std::tm t = ToTm(moment);
    char text[256];
    // strftime returns 0 when the text does not fit, which makes the result an empty string.
    std::size_t length = WithTimeLocale([&] { return std::strftime(text, sizeof text, form.c_str(), &t); });
    return std::string(text, length);
}

bool Parse(const std::string& text, const std::string& form, DateTime& out) {
    std::tm t{};
    // strptime sets just the fields the form names, and a day of 0 would not be valid.
    t.tm_mday = 1;
    const char* end = WithTimeLocale([&] { return strptime(text.c_str(), form.c_str(), &t); });
    // Text left over after the form counts as failure.
    if (end == nullptr || *end != '\0') return false;
    // Written even when the date proves invalid, so TryParseGeneral passes a local and copies it
    // out on success.
    out = DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    return out.IsValid();
}

}  // namespace

std::string Calendar::ToGeneralString(DateTime moment) {
    return Format(moment, FullYearForm());
}

bool Calendar::TryParseGeneral(std::string_view text, DateTime& out) {
    if (text.empty() || text.size() > 200) return false;
    const std::string terminated(text);
    const std::string full = FullYearForm();
    DateTime moment;
    // strptime is lenient (spacing, other fields' forms); only the exact form this locale writes is
    // taken. A year below 1000 is a two-digit year that the full form's "%Y" happened to accept.
    if (Parse(terminated, full, moment) && moment.year >= 1000 && Format(moment, full) == terminated) {
        out = moment;
        return true;
    }
    if (!Parse(terminated, kShortYearForm, moment)) return false;
    if (ShortYearFormDropsTheCentury()) {
        // Stored by an earlier version: the two digits name the year nearest to now.
        const int nowYear = Now().year;
        // Puts the two digits in the current century, then shifts by 100 years if needed to land
        // from 49 years back to 50 ahead. In 2030, "99" becomes 2099, past 2080, and so 1999; in
        // 2070, "10" becomes 2010 and then 2110.
        int year = nowYear - (nowYear % 100 + 100) % 100 + (moment.year % 100 + 100) % 100;
        if (year > nowYear + 50) year -= 100;
        if (year <= nowYear - 50) year += 100;
        DateTime resolved = moment;
        resolved.year = year;
        if (!resolved.IsValid()) return false;  // 29 February of a year that is not a leap year
        moment = resolved;
    }
    if (Format(moment, kShortYearForm) != terminated) return false;
    out = moment;
    return true;
}

// A gap of 23 hours 59 minutes counts as 0 days, even across midnight.
int Calendar::DaysBetween(DateTime a, DateTime b) {
    return static_cast<int>((b.ToSeconds() - a.ToSeconds()) / kSecondsPerDay);
}

bool Calendar::TryParseIso(std::string_view text, DateTime& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return false;
    };
    static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    // With the length and each character checked here, number can convert digits without tests of
    // its own, and signs or blanks never reach it.
    bool shaped = text.size() == kPattern.size();
    for (std::size_t i = 0; shaped && i < text.size(); ++i) {
        shaped = kPattern[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kPattern[i];
    }
    if (!shaped) return fail("expected YYYY-MM-DDTHH:MM:SS, got \"" + std::string(text) + "\"");
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    DateTime moment{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    // Must precede the day check, which looks the month up in a table. 2023-02-29 passes here and
    // then fails as day 29 of 2023-02.
    if (moment.month < 1 || moment.month > 12)
        return fail("month " + std::to_string(moment.month) + " is not 01 to 12");
    if (moment.day < 1 || moment.day > DaysInMonth(moment.year, moment.month))
        return fail("day " + std::to_string(moment.day) + " does not exist in " +
                    std::string(text.substr(0, 7)));
    // Only upper limits need testing, since plain digits cannot give a negative number.
    if (moment.hour > 23) return fail("hour " + std::to_string(moment.hour) + " is not 00 to 23");
    if (moment.minute > 59) return fail("minute " + std::to_string(moment.minute) + " is not 00 to 59");
    if (moment.second > 59) return fail("second " + std::to_string(moment.second) + " is not 00 to 59");
    out = moment;
    return true;
}

}  // namespace qw
