#pragma once
// The game's names for its achievements and its leaderboard. The values are the provider's ids for
// the game's account; they come from assets/config/services.json, which Load reads once at start-up,
// before anything reports. Until then every value is empty, which no provider accepts.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/sdk/analytics_factory.hpp"
#include "platform/sdk/game_services_factory.hpp"

// Every constant, written once: the declarations, the definitions and the listing that the
// configuration is checked against all come from these two lists, in this order.
#define QW_ACHIEVEMENT_IDS(X)                                  \
    X(achievement_first_game)                                  \
    X(achievement_warming_up)                                  \
    X(achievement_persistent)                                  \
    X(achievement_never_give_up)                               \
    X(achievement_help_im_addicted)                            \
    X(achievement_100th_game_anniversary)                      \
    X(achievement_noob_no_more)                                \
    X(achievement_experienced_player)                          \
    X(achievement_pro_hopper)                                  \
    X(achievement_hopped_100m)                                 \
    X(achievement_hopped_1000m)                                \
    X(achievement_hopped_2918m)                                \
    X(achievement_hopped_8850m)                                \
    X(achievement_insane_speed)                                \
    X(achievement_speed_lover)                                 \
    X(achievement_speed_junkie)                                \
    X(achievement_speed_lunatic)                               \
    X(achievement_speed_maniac)                                \
    X(achievement_speed_freak)                                 \
    X(achievement_you_rock)                                    \
    X(achievement_rocknhop)                                    \
    X(achievement_rock_star)                                   \
    X(achievement_rock_breaker)                                \
    X(achievement_rock_destroyer)                              \
    X(achievement_rock_obliterator)                            \
    X(achievement_cloudy_with_a_chance_of_hopping)             \
    X(achievement_on_a_cloudy_day)                             \
    X(achievement_clear_sky)                                   \
    X(achievement_up_on_the_clouds)                            \
    X(achievement_evaporator)                                  \
    X(achievement_no_rain_this_year)                           \
    X(achievement_hi_skippy)                                   \
    X(achievement_from_the_land_down_under)                    \
    X(achievement_skip__hop)                                   \
    X(achievement_friend_of_skippy)                            \
    X(achievement_best_transport_ever)                         \
    X(achievement_skippy__corvel__bff)                         \
    X(achievement_wise_owl_x10)                                \
    X(achievement_wise_owl_x20)                                \
    X(achievement_wise_owl_x50)                                \
    X(achievement_close_call)                                  \
    X(achievement_close_call_2x)                               \
    X(achievement_close_call_3x)                               \
    X(achievement_close_call_4x)                               \
    X(achievement_highlander)                                  \
    X(achievement_your_moms_favourite_veggie)                  \
    X(achievement_carrot_salad)                                \
    X(achievement_a_great_source_of_fiber)                     \
    X(achievement_healthy_eater)                               \
    X(achievement_carrot_lover)                                \
    X(achievement_vegan)                                       \
    X(achievement_chicken_10x)                                 \
    X(achievement_chicken_20x)                                 \
    X(achievement_chicken_50x)                                 \
    X(achievement_chicken_stomper)                             \
    X(achievement_enemy_of_the_chicken)                        \
    X(achievement_we_do_not_condone_violence_against_chickens) \
    X(achievement_turtles_10x)                                 \
    X(achievement_turtles_20x)                                 \
    X(achievement_turtles_50x)                                 \
    X(achievement_in_a_half_shell)                             \
    X(achievement_and_theyre_green)                            \
    X(achievement_turtle_power)                                \
    X(achievement_flying_carrot)                               \
    X(achievement_its_raining_carrots)                         \
    X(achievement_chicken_pinch)                               \
    X(achievement_leave_the_poor_chicken_alone)

#define QW_LEADERBOARD_IDS(X) X(leaderboard_highscores)

struct ServiceIds {
#define QW_SERVICE_ID_DECLARATION(name) static const std::string& name;
    QW_ACHIEVEMENT_IDS(QW_SERVICE_ID_DECLARATION)
    QW_LEADERBOARD_IDS(QW_SERVICE_ID_DECLARATION)
#undef QW_SERVICE_ID_DECLARATION

    // Throws qw::ConfigError naming the file, and the line for malformed JSON or every id that is
    // missing or unknown. A failed load changes nothing.
    static void Load(const std::filesystem::path& file);
    static bool Loaded();

    // The provider chosen in the file with its options, achievements (with their steps) and leaderboards.
    static const qw::GameServicesSettings& Settings();
    // The analytics provider chosen in the file's "analytics" section, with its options.
    static const qw::AnalyticsSettings& AnalyticsConfig();

    // Every constant's name, achievements first, the leaderboard last.
    static std::span<const std::string_view> Names();
    // The value of the constant with that name; empty for a name that is not one.
    static std::string_view Value(std::string_view name);
};
