#pragma once
// The game's names for its achievements and its leaderboard. The values are the provider's ids for
// the game's account; they come from assets/config/services.json, which Load reads once at start-up,
// before anything reports. Until then every value is empty, which no provider accepts.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/sdk/game_services_factory.hpp"

struct ServiceIds {
    static const std::string& achievement_first_game;
    static const std::string& achievement_warming_up;
    static const std::string& achievement_persistent;
    static const std::string& achievement_never_give_up;
    static const std::string& achievement_help_im_addicted;
    static const std::string& achievement_100th_game_anniversary;
    static const std::string& achievement_noob_no_more;
    static const std::string& achievement_experienced_player;
    static const std::string& achievement_pro_hopper;
    static const std::string& achievement_hopped_100m;
    static const std::string& achievement_hopped_1000m;
    static const std::string& achievement_hopped_2918m;
    static const std::string& achievement_hopped_8850m;
    static const std::string& achievement_insane_speed;
    static const std::string& achievement_speed_lover;
    static const std::string& achievement_speed_junkie;
    static const std::string& achievement_speed_lunatic;
    static const std::string& achievement_speed_maniac;
    static const std::string& achievement_speed_freak;
    static const std::string& achievement_you_rock;
    static const std::string& achievement_rocknhop;
    static const std::string& achievement_rock_star;
    static const std::string& achievement_rock_breaker;
    static const std::string& achievement_rock_destroyer;
    static const std::string& achievement_rock_obliterator;
    static const std::string& achievement_cloudy_with_a_chance_of_hopping;
    static const std::string& achievement_on_a_cloudy_day;
    static const std::string& achievement_clear_sky;
    static const std::string& achievement_up_on_the_clouds;
    static const std::string& achievement_evaporator;
    static const std::string& achievement_no_rain_this_year;
    static const std::string& achievement_hi_skippy;
    static const std::string& achievement_from_the_land_down_under;
    static const std::string& achievement_skip__hop;
    static const std::string& achievement_friend_of_skippy;
    static const std::string& achievement_best_transport_ever;
    static const std::string& achievement_skippy__corvel__bff;
    static const std::string& achievement_wise_owl_x10;
    static const std::string& achievement_wise_owl_x20;
    static const std::string& achievement_wise_owl_x50;
    static const std::string& achievement_close_call;
    static const std::string& achievement_close_call_2x;
    static const std::string& achievement_close_call_3x;
    static const std::string& achievement_close_call_4x;
    static const std::string& achievement_highlander;
    static const std::string& achievement_your_moms_favourite_veggie;
    static const std::string& achievement_carrot_salad;
    static const std::string& achievement_a_great_source_of_fiber;
    static const std::string& achievement_healthy_eater;
    static const std::string& achievement_carrot_lover;
    static const std::string& achievement_vegan;
    static const std::string& achievement_chicken_10x;
    static const std::string& achievement_chicken_20x;
    static const std::string& achievement_chicken_50x;
    static const std::string& achievement_chicken_stomper;
    static const std::string& achievement_enemy_of_the_chicken;
    static const std::string& achievement_we_do_not_condone_violence_against_chickens;
    static const std::string& achievement_turtles_10x;
    static const std::string& achievement_turtles_20x;
    static const std::string& achievement_turtles_50x;
    static const std::string& achievement_in_a_half_shell;
    static const std::string& achievement_and_theyre_green;
    static const std::string& achievement_turtle_power;
    static const std::string& achievement_flying_carrot;
    static const std::string& achievement_its_raining_carrots;
    static const std::string& achievement_chicken_pinch;
    static const std::string& achievement_leave_the_poor_chicken_alone;

    static const std::string& leaderboard_highscores;

    // Throws qw::ConfigError naming the file, and the line for malformed JSON or every id that is
    // missing or unknown. A failed load changes nothing.
    static void Load(const std::filesystem::path& file);
    static bool Loaded();

    // The provider chosen in the file with its options, achievements (with their steps) and leaderboards.
    static const qw::GameServicesSettings& Settings();

    // Every constant's name, achievements first, the leaderboard last.
    static std::span<const std::string_view> Names();
    // The value of the constant with that name; empty for a name that is not one.
    static std::string_view Value(std::string_view name);
};
