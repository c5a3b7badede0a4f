#pragma once
// Local date and time: the calendar's "now" (the system clock, or a fixed moment that the host advances), the
// regional text form of a moment and back, and whole days between two moments. Main thread only.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace qw {

// A local date and time to the second, as read off a clock face: no time zone, no daylight-saving shift.
// Differences are clock-face differences.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;

    // A real calendar date (leap years included) and a time from 00:00:00 to 23:59:59.
    bool IsValid() const;
    // Seconds since 1970-01-01 00:00:00 on the same clock face (negative before it).
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    DateTime AddSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 0 .. 365
    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToIsoString() const;

    auto operator<=>(const DateTime&) const = default;  // field order is chronological order
};

class Calendar {
  public:
    // Local now: the system clock, or the fixed moment given to SetNow plus every Advance since.
    static DateTime Now();
    // Fixes now at that moment; from then on it moves only by Advance.
    static void SetNow(DateTime now);
    // Moves a fixed now on (the host calls it each frame with the frame's length); whole seconds show in Now,
    // the fractions add up. Does nothing while the system clock is in use.
    static void Advance(double seconds);
    // Back to the system clock (the state at start).
    static void UseSystemClock();
    static bool UsesSystemClock();

    // The regional general form of a moment: the locale's short date with the year written whole, a blank,
    // its long time ("%m/%d/%Y %H:%M:%S" under C, whose own short date has two digits). The locale is the
    // user's LC_TIME one from the environment (LC_ALL, LC_TIME, LANG), or "C" when that one is unusable.
    static std::string ToGeneralString(DateTime moment);
    // Reads back what ToGeneralString writes under the same locale, and the locale's own "%x %X" form that
    // earlier versions wrote, whose two-digit year is taken as the one nearest to now. False, with out
    // untouched, for anything else: garbage, an impossible date, a string written under another locale's
    // form.
    static bool TryParseGeneral(std::string_view text, DateTime& out);
    // Chooses the time locale by name ("" for the environment's). Returns false and uses "C" when the locale
    // is unusable. The first text conversion does SetTimeLocale("") when this was never called.
    static bool SetTimeLocale(std::string_view name);
    // The name asked for and in use ("C" after a fallback).
    static std::string TimeLocaleName();

    // Whole days of (b - a), counted in 24-hour periods and truncated toward zero: negative when b is
    // earlier.
    static int DaysBetween(DateTime a, DateTime b);

    // Reads "YYYY-MM-DDTHH:MM:SS" exactly (the --now option). On failure returns false, leaves out untouched
    // and, when error is given, says what is wrong.
    static bool TryParseIso(std::string_view text, DateTime& out, std::string* error = nullptr);
};

}  // namespace qw
