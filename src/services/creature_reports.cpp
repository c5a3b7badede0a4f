/*
 * Ties the run's carrots, stomped chickens and stomped turtles to their achievements. A caller
 * passes a counter's value, and ReportCounted compares it with the thresholds and sends the steps
 * through scr_achievements. Thresholds match by equality, so a count that jumps from 4 to 6 passes
 * the unlock at 5 by. Nothing is remembered here: the same count reported twice is sent twice.
 */
#include "services/creature_reports.hpp"

#include <array>
#include <string>

#include "services/ServiceIds.hpp"
#include "services/counted_unlocks.hpp"

void ReportCarrotCount(int collected) {
    using S = ServiceIds;
    // With collected at 20 carrot_salad unlocks and the three step achievements advance; at 21
    // only the steps go out.
    ReportCounted(collected,
                  std::array<CountedUnlock, 3>{{{50, S::achievement_a_great_source_of_fiber},
                                                {20, S::achievement_carrot_salad},
                                                {5, S::achievement_your_moms_favourite_veggie}}},
                  std::array<const std::string*, 3>{&S::achievement_healthy_eater,
                                                    &S::achievement_carrot_lover, &S::achievement_vegan});
}

void ReportChickenCount(int stomped) {
    using S = ServiceIds;
    // The tables hold references and pointers to the ids, not copies; the arrays themselves last
    // until ReportCounted returns.
    ReportCounted(stomped,
                  std::array<CountedUnlock, 3>{{{50, S::achievement_chicken_50x},
                                                {20, S::achievement_chicken_20x},
                                                {10, S::achievement_chicken_10x}}},
                  std::array<const std::string*, 3>{
                      &S::achievement_chicken_stomper, &S::achievement_enemy_of_the_chicken,
                      &S::achievement_we_do_not_condone_violence_against_chickens});
}

void ReportTurtleCount(int stomped) {
    using S = ServiceIds;
    ReportCounted(
        stomped,
        std::array<CountedUnlock, 3>{{{50, S::achievement_turtles_50x},
                                      {20, S::achievement_turtles_20x},
                                      {5, S::achievement_turtles_10x}}},
        std::array<const std::string*, 3>{&S::achievement_in_a_half_shell, &S::achievement_and_theyre_green,
                                          &S::achievement_turtle_power});
}
