/*
 * Turns events of the climb into achievement reports. Rocks, clouds, kangaroos and owls each raise
 * a counter in the player profile through Count, which hands the new value to ReportCounted with
 * its thresholds and step ids. Close calls and height change no counter here: they compare the
 * caller's number with their own thresholds and report through Unlocked.
 */
#include "services/climb_reports.hpp"

#include <array>
#include <string>

#include "platform/core/saturating.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ServiceIds.hpp"
#include "services/counted_unlocks.hpp"

namespace {

// With no scr_achievements instance the report is dropped; nothing here stores it for later.
void Unlocked(const CountedUnlock& u) {
    if (scr_achievements* a = scr_achievements::instance()) a->AchievementReached(u.achievement, 100.0);
}

// Adds one to the counter, then reports what the new value unlocks and steps.
template <std::size_t U, std::size_t S>
void Count(int& counter, const std::array<CountedUnlock, U>& unlocks,
           const std::array<const std::string*, S>& steps) {
    // Counting comes first, so the tenth rock is reported as 10 and not as 9.
    qw::CountUp(counter);
    ReportCounted(counter, unlocks, steps);
}

}  // namespace

void ReportRockBroken() {
    using S = ServiceIds;
    // The step ids are passed as pointers because an array cannot hold references.
    Count(scr_playerProfile::counter_rocksBroken,
          std::array<CountedUnlock, 3>{
              {{50, S::achievement_rock_star}, {20, S::achievement_rocknhop}, {10, S::achievement_you_rock}}},
          std::array{&S::achievement_rock_breaker, &S::achievement_rock_destroyer,
                     &S::achievement_rock_obliterator});
}

void ReportCloudLanding() {
    using S = ServiceIds;
    Count(scr_playerProfile::counter_cloudWalker,
          std::array<CountedUnlock, 3>{{{50, S::achievement_clear_sky},
                                        {20, S::achievement_on_a_cloudy_day},
                                        {10, S::achievement_cloudy_with_a_chance_of_hopping}}},
          std::array{&S::achievement_up_on_the_clouds, &S::achievement_evaporator,
                     &S::achievement_no_rain_this_year});
}

void ReportKangarooRide() {
    using S = ServiceIds;
    Count(scr_playerProfile::counter_kangaroosRidden,
          std::array<CountedUnlock, 3>{{{50, S::achievement_skip__hop},
                                        {20, S::achievement_from_the_land_down_under},
                                        {10, S::achievement_hi_skippy}}},
          std::array{&S::achievement_friend_of_skippy, &S::achievement_best_transport_ever,
                     &S::achievement_skippy__corvel__bff});
}

void ReportOwlFlight() {
    using S = ServiceIds;
    // Owl flights have no step ids. The empty array's type is written out because there are no
    // elements to deduce it from.
    Count(scr_playerProfile::counter_owlFlights,
          std::array<CountedUnlock, 3>{{{50, S::achievement_wise_owl_x50},
                                        {20, S::achievement_wise_owl_x20},
                                        {10, S::achievement_wise_owl_x10}}},
          std::array<const std::string*, 0>{});
}

// Takes the number of close calls before this one and matches it exactly, so one call unlocks at
// most one achievement: 0 gives the first, 2 gives the 3x one, and 5 or more gives none.
void ReportCloseCall(int before) {
    using S = ServiceIds;
    const std::array<CountedUnlock, 5> unlocks{{{0, S::achievement_close_call},
                                                {1, S::achievement_close_call_2x},
                                                {2, S::achievement_close_call_3x},
                                                {3, S::achievement_close_call_4x},
                                                {4, S::achievement_highlander}}};
    for (const CountedUnlock& u : unlocks)
        if (before == u.threshold) Unlocked(u);
}

void ReportHeight(int score) {
    using S = ServiceIds;
    const std::array<CountedUnlock, 4> unlocks{{{100, S::achievement_hopped_100m},
                                                {1000, S::achievement_hopped_1000m},
                                                {2918, S::achievement_hopped_2918m},
                                                {8850, S::achievement_hopped_8850m}}};
    for (const CountedUnlock& u : unlocks) {
        // The thresholds must stay in ascending order, since the first one above the score ends
        // the loop. A score of 1500 reports 100 and 1000, then stops at 2918. Reached heights are
        // reported again on each call.
        if (score < u.threshold) return;
        Unlocked(u);
    }
}
