/*
 * Turns running counts of carrots, chickens and turtles into achievement calls. Each public
 * function gives Report its count, a table of one-time unlocks and three achievements that advance
 * in steps.
 */
#include "world/creature_reports.hpp"

#include <array>
#include <string>

#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"

namespace {

struct Unlock {
    int threshold;
    int id;  // 0: the game gives it no number of its own
    const char* name;
    // A reference, so the string must outlive the table, which is built anew on each call.
    const std::string& achievement;
};

template <std::size_t U>
void Report(int count, const std::array<Unlock, U>& unlocks, const std::array<const std::string*, 3>& steps) {
    scr_achievements* a = scr_achievements::instance();
    // Without an achievements instance the report is dropped, steps included; nothing is kept for
    // later.
    if (!a) return;
    // The count must equal the threshold: 20 carrots unlock one, 21 none. Callers therefore have
    // to report every count, not skip ahead.
    for (const Unlock& u : unlocks)
        if (count == u.threshold) a->AchievementReached(u.id, u.name, u.achievement, 100.0);
    // Steps advance by one on each call whatever the count, so call once per creature or carrot.
    for (const std::string* s : steps) a->IncrementAchievementById(*s, 1);
}

}  // namespace

void ReportCarrotCount(int collected) {
    using S = ServiceIds;
    Report(collected,
           std::array<Unlock, 3>{{{50, 0, "achv_carrots50x", S::achievement_a_great_source_of_fiber},
                                  {20, 0, "achv_carrots20x", S::achievement_carrot_salad},
                                  {5, 0, "achv_carrots5x", S::achievement_your_moms_favourite_veggie}}},
           {&S::achievement_healthy_eater, &S::achievement_carrot_lover, &S::achievement_vegan});
}

void ReportChickenCount(int stomped) {
    using S = ServiceIds;
    Report(stomped,
           std::array<Unlock, 3>{{{50, 0, "achv_chicks50x", S::achievement_chicken_50x},
                                  {20, 0, "achv_chicks20x", S::achievement_chicken_20x},
                                  {10, 0, "achv_chicks10x", S::achievement_chicken_10x}}},
           {&S::achievement_chicken_stomper, &S::achievement_enemy_of_the_chicken,
            &S::achievement_we_do_not_condone_violence_against_chickens});
}

void ReportTurtleCount(int stomped) {
    using S = ServiceIds;
    Report(stomped,
           std::array<Unlock, 3>{{{50, 26, "achv_turtles50x", S::achievement_turtles_50x},
                                  {20, 25, "achv_turtles20x", S::achievement_turtles_20x},
                                  {5, 24, "achv_turtles10x", S::achievement_turtles_10x}}},
           {&S::achievement_in_a_half_shell, &S::achievement_and_theyre_green, &S::achievement_turtle_power});
}
