#include "services/ServiceIds.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 68> kNames = {
    "achievement_first_game",
    "achievement_warming_up",
    "achievement_persistent",
    "achievement_never_give_up",
    "achievement_help_im_addicted",
    "achievement_100th_game_anniversary",
    "achievement_noob_no_more",
    "achievement_experienced_player",
    "achievement_pro_hopper",
    "achievement_hopped_100m",
    "achievement_hopped_1000m",
    "achievement_hopped_2918m",
    "achievement_hopped_8850m",
    "achievement_insane_speed",
    "achievement_speed_lover",
    "achievement_speed_junkie",
    "achievement_speed_lunatic",
    "achievement_speed_maniac",
    "achievement_speed_freak",
    "achievement_you_rock",
    "achievement_rocknhop",
    "achievement_rock_star",
    "achievement_rock_breaker",
    "achievement_rock_destroyer",
    "achievement_rock_obliterator",
    "achievement_cloudy_with_a_chance_of_hopping",
    "achievement_on_a_cloudy_day",
    "achievement_clear_sky",
    "achievement_up_on_the_clouds",
    "achievement_evaporator",
    "achievement_no_rain_this_year",
    "achievement_hi_skippy",
    "achievement_from_the_land_down_under",
    "achievement_skip__hop",
    "achievement_friend_of_skippy",
    "achievement_best_transport_ever",
    "achievement_skippy__corvel__bff",
    "achievement_wise_owl_x10",
    "achievement_wise_owl_x20",
    "achievement_wise_owl_x50",
    "achievement_close_call",
    "achievement_close_call_2x",
    "achievement_close_call_3x",
    "achievement_close_call_4x",
    "achievement_highlander",
    "achievement_your_moms_favourite_veggie",
    "achievement_carrot_salad",
    "achievement_a_great_source_of_fiber",
    "achievement_healthy_eater",
    "achievement_carrot_lover",
    "achievement_vegan",
    "achievement_chicken_10x",
    "achievement_chicken_20x",
    "achievement_chicken_50x",
    "achievement_chicken_stomper",
    "achievement_enemy_of_the_chicken",
    "achievement_we_do_not_condone_violence_against_chickens",
    "achievement_turtles_10x",
    "achievement_turtles_20x",
    "achievement_turtles_50x",
    "achievement_in_a_half_shell",
    "achievement_and_theyre_green",
    "achievement_turtle_power",
    "achievement_flying_carrot",
    "achievement_its_raining_carrots",
    "achievement_chicken_pinch",
    "achievement_leave_the_poor_chicken_alone",
    "leaderboard_highscores",
};
constexpr std::size_t kAchievementCount = 67;  // the rest are leaderboards

// The constants are references into this array, bound at compile time: no start-up order to get wrong.
std::array<std::string, kNames.size()> gValues;
qw::GameServicesSettings gSettings;
bool gLoaded = false;

// A misspelt constant below fails to compile.
consteval std::size_t Slot(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return i;
    throw "not a service id";
}

std::size_t Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return i;
    return kNames.size();
}

struct Parsed {
    std::array<std::string, kNames.size()> values;
    qw::GameServicesSettings settings;
    std::vector<std::string> problems;
};

void ReadEntries(const Json& root, const char* section, std::size_t first, std::size_t last, bool withSteps,
                 Parsed& out) {
    const auto it = root.find(section);
    if (it == root.end() || !it->is_object()) {
        out.problems.push_back(std::string(section) + " must be an object");
        return;
    }
    for (const auto& [name, entry] : it->items()) {
        const std::size_t slot = Find(name);
        if (slot < first || slot >= last) out.problems.push_back("unknown id " + name);
    }
    // In the constants' order, which the overlay lists by.
    for (std::size_t slot = first; slot < last; ++slot) {
        const std::string name(kNames[slot]);
        const auto found = it->find(name);
        if (found == it->end()) {
            out.problems.push_back("missing id " + name);
            continue;
        }
        const Json& entry = *found;
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get_ref<const std::string&>().empty()) {
            out.problems.push_back(name + ": \"id\" must be a non-empty string");
            continue;
        }
        std::string title;
        if (entry.contains("title")) {
            if (entry["title"].is_string())
                title = entry["title"].get<std::string>();
            else
                out.problems.push_back(name + ": \"title\" must be a string");
        }
        std::int32_t steps = 0;
        if (entry.contains("steps")) {
            const Json& value = entry["steps"];
            if (!withSteps)
                out.problems.push_back(name + ": a leaderboard has no \"steps\"");
            else if (!value.is_number_integer() || value.get<std::int64_t>() <= 0 ||
                     value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                out.problems.push_back(name + ": \"steps\" must be a positive whole number");
            else
                steps = value.get<std::int32_t>();
        }
        out.values[slot] = entry["id"].get<std::string>();
        if (withSteps)
            out.settings.local.achievements.push_back({out.values[slot], title, steps});
        else
            out.settings.local.leaderboards.push_back({out.values[slot], title});
    }
}

void ReadProvider(const Json& root, Parsed& out) {
    if (const auto it = root.find("provider"); it != root.end()) {
        if (!it->is_string())
            out.problems.push_back("\"provider\" must be a string");
        else if (!qw::IsKnownGameServicesProvider(it->get_ref<const std::string&>()))
            out.problems.push_back("unknown provider " + it->get<std::string>());
        else
            out.settings.provider = it->get<std::string>();
    }
    const auto local = root.find("local");
    if (local == root.end()) return;
    if (!local->is_object()) {
        out.problems.push_back("\"local\" must be an object");
        return;
    }
    for (const auto& [key, value] : local->items()) {
        if (key == "signInFails" && value.is_boolean())
            out.settings.local.signInFails = value.get<bool>();
        else if (key == "displayName" && value.is_string())
            out.settings.local.displayName = value.get<std::string>();
        else if (key == "signInFails" || key == "displayName")
            out.problems.push_back("local." + key + " has the wrong type");
        else
            out.problems.push_back("unknown option local." + key);
    }
}

Parsed Parse(const Json& root) {
    Parsed out;
    if (!root.is_object()) {
        out.problems.push_back("the top level must be an object");
        return out;
    }
    for (const auto& [key, value] : root.items())
        if (key != "provider" && key != "local" && key != "achievements" && key != "leaderboards")
            out.problems.push_back("unknown key " + key);
    ReadProvider(root, out);

    ReadEntries(root, "achievements", 0, kAchievementCount, true, out);
    ReadEntries(root, "leaderboards", kAchievementCount, kNames.size(), false, out);

    // Two constants sharing one provider id would report to the same achievement.
    std::map<std::string_view, std::size_t> owners;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (out.values[i].empty()) continue;
        const auto [it, fresh] = owners.emplace(out.values[i], i);
        if (!fresh)
            out.problems.push_back(std::string(kNames[i]) + " has the same id as " +
                                   std::string(kNames[it->second]));
    }
    return out;
}

}  // namespace

constinit const std::string& ServiceIds::achievement_first_game = gValues[Slot("achievement_first_game")];
constinit const std::string& ServiceIds::achievement_warming_up = gValues[Slot("achievement_warming_up")];
constinit const std::string& ServiceIds::achievement_persistent = gValues[Slot("achievement_persistent")];
constinit const std::string& ServiceIds::achievement_never_give_up =
    gValues[Slot("achievement_never_give_up")];
constinit const std::string& ServiceIds::achievement_help_im_addicted =
    gValues[Slot("achievement_help_im_addicted")];
constinit const std::string& ServiceIds::achievement_100th_game_anniversary =
    gValues[Slot("achievement_100th_game_anniversary")];
constinit const std::string& ServiceIds::achievement_noob_no_more = gValues[Slot("achievement_noob_no_more")];
constinit const std::string& ServiceIds::achievement_experienced_player =
    gValues[Slot("achievement_experienced_player")];
constinit const std::string& ServiceIds::achievement_pro_hopper = gValues[Slot("achievement_pro_hopper")];
constinit const std::string& ServiceIds::achievement_hopped_100m = gValues[Slot("achievement_hopped_100m")];
constinit const std::string& ServiceIds::achievement_hopped_1000m = gValues[Slot("achievement_hopped_1000m")];
constinit const std::string& ServiceIds::achievement_hopped_2918m = gValues[Slot("achievement_hopped_2918m")];
constinit const std::string& ServiceIds::achievement_hopped_8850m = gValues[Slot("achievement_hopped_8850m")];
constinit const std::string& ServiceIds::achievement_insane_speed = gValues[Slot("achievement_insane_speed")];
constinit const std::string& ServiceIds::achievement_speed_lover = gValues[Slot("achievement_speed_lover")];
constinit const std::string& ServiceIds::achievement_speed_junkie = gValues[Slot("achievement_speed_junkie")];
constinit const std::string& ServiceIds::achievement_speed_lunatic =
    gValues[Slot("achievement_speed_lunatic")];
constinit const std::string& ServiceIds::achievement_speed_maniac = gValues[Slot("achievement_speed_maniac")];
constinit const std::string& ServiceIds::achievement_speed_freak = gValues[Slot("achievement_speed_freak")];
constinit const std::string& ServiceIds::achievement_you_rock = gValues[Slot("achievement_you_rock")];
constinit const std::string& ServiceIds::achievement_rocknhop = gValues[Slot("achievement_rocknhop")];
constinit const std::string& ServiceIds::achievement_rock_star = gValues[Slot("achievement_rock_star")];
constinit const std::string& ServiceIds::achievement_rock_breaker = gValues[Slot("achievement_rock_breaker")];
constinit const std::string& ServiceIds::achievement_rock_destroyer =
    gValues[Slot("achievement_rock_destroyer")];
constinit const std::string& ServiceIds::achievement_rock_obliterator =
    gValues[Slot("achievement_rock_obliterator")];
constinit const std::string& ServiceIds::achievement_cloudy_with_a_chance_of_hopping =
    gValues[Slot("achievement_cloudy_with_a_chance_of_hopping")];
constinit const std::string& ServiceIds::achievement_on_a_cloudy_day =
    gValues[Slot("achievement_on_a_cloudy_day")];
constinit const std::string& ServiceIds::achievement_clear_sky = gValues[Slot("achievement_clear_sky")];
constinit const std::string& ServiceIds::achievement_up_on_the_clouds =
    gValues[Slot("achievement_up_on_the_clouds")];
constinit const std::string& ServiceIds::achievement_evaporator = gValues[Slot("achievement_evaporator")];
constinit const std::string& ServiceIds::achievement_no_rain_this_year =
    gValues[Slot("achievement_no_rain_this_year")];
constinit const std::string& ServiceIds::achievement_hi_skippy = gValues[Slot("achievement_hi_skippy")];
constinit const std::string& ServiceIds::achievement_from_the_land_down_under =
    gValues[Slot("achievement_from_the_land_down_under")];
constinit const std::string& ServiceIds::achievement_skip__hop = gValues[Slot("achievement_skip__hop")];
constinit const std::string& ServiceIds::achievement_friend_of_skippy =
    gValues[Slot("achievement_friend_of_skippy")];
constinit const std::string& ServiceIds::achievement_best_transport_ever =
    gValues[Slot("achievement_best_transport_ever")];
constinit const std::string& ServiceIds::achievement_skippy__corvel__bff =
    gValues[Slot("achievement_skippy__corvel__bff")];
constinit const std::string& ServiceIds::achievement_wise_owl_x10 = gValues[Slot("achievement_wise_owl_x10")];
constinit const std::string& ServiceIds::achievement_wise_owl_x20 = gValues[Slot("achievement_wise_owl_x20")];
constinit const std::string& ServiceIds::achievement_wise_owl_x50 = gValues[Slot("achievement_wise_owl_x50")];
constinit const std::string& ServiceIds::achievement_close_call = gValues[Slot("achievement_close_call")];
constinit const std::string& ServiceIds::achievement_close_call_2x =
    gValues[Slot("achievement_close_call_2x")];
constinit const std::string& ServiceIds::achievement_close_call_3x =
    gValues[Slot("achievement_close_call_3x")];
constinit const std::string& ServiceIds::achievement_close_call_4x =
    gValues[Slot("achievement_close_call_4x")];
constinit const std::string& ServiceIds::achievement_highlander = gValues[Slot("achievement_highlander")];
constinit const std::string& ServiceIds::achievement_your_moms_favourite_veggie =
    gValues[Slot("achievement_your_moms_favourite_veggie")];
constinit const std::string& ServiceIds::achievement_carrot_salad = gValues[Slot("achievement_carrot_salad")];
constinit const std::string& ServiceIds::achievement_a_great_source_of_fiber =
    gValues[Slot("achievement_a_great_source_of_fiber")];
constinit const std::string& ServiceIds::achievement_healthy_eater =
    gValues[Slot("achievement_healthy_eater")];
constinit const std::string& ServiceIds::achievement_carrot_lover = gValues[Slot("achievement_carrot_lover")];
constinit const std::string& ServiceIds::achievement_vegan = gValues[Slot("achievement_vegan")];
constinit const std::string& ServiceIds::achievement_chicken_10x = gValues[Slot("achievement_chicken_10x")];
constinit const std::string& ServiceIds::achievement_chicken_20x = gValues[Slot("achievement_chicken_20x")];
constinit const std::string& ServiceIds::achievement_chicken_50x = gValues[Slot("achievement_chicken_50x")];
constinit const std::string& ServiceIds::achievement_chicken_stomper =
    gValues[Slot("achievement_chicken_stomper")];
constinit const std::string& ServiceIds::achievement_enemy_of_the_chicken =
    gValues[Slot("achievement_enemy_of_the_chicken")];
constinit const std::string& ServiceIds::achievement_we_do_not_condone_violence_against_chickens =
    gValues[Slot("achievement_we_do_not_condone_violence_against_chickens")];
constinit const std::string& ServiceIds::achievement_turtles_10x = gValues[Slot("achievement_turtles_10x")];
constinit const std::string& ServiceIds::achievement_turtles_20x = gValues[Slot("achievement_turtles_20x")];
constinit const std::string& ServiceIds::achievement_turtles_50x = gValues[Slot("achievement_turtles_50x")];
constinit const std::string& ServiceIds::achievement_in_a_half_shell =
    gValues[Slot("achievement_in_a_half_shell")];
constinit const std::string& ServiceIds::achievement_and_theyre_green =
    gValues[Slot("achievement_and_theyre_green")];
constinit const std::string& ServiceIds::achievement_turtle_power = gValues[Slot("achievement_turtle_power")];
constinit const std::string& ServiceIds::achievement_flying_carrot =
    gValues[Slot("achievement_flying_carrot")];
constinit const std::string& ServiceIds::achievement_its_raining_carrots =
    gValues[Slot("achievement_its_raining_carrots")];
constinit const std::string& ServiceIds::achievement_chicken_pinch =
    gValues[Slot("achievement_chicken_pinch")];
constinit const std::string& ServiceIds::achievement_leave_the_poor_chicken_alone =
    gValues[Slot("achievement_leave_the_poor_chicken_alone")];
constinit const std::string& ServiceIds::leaderboard_highscores = gValues[Slot("leaderboard_highscores")];

void ServiceIds::Load(const std::filesystem::path& file) {
    Parsed parsed = Parse(qw::ReadJsonFile(file));
    if (!parsed.problems.empty()) {
        std::string message = file.string() + ":";
        for (std::size_t i = 0; i < parsed.problems.size(); ++i)
            message += (i ? "; " : " ") + parsed.problems[i];
        throw qw::ConfigError(message);
    }
    gValues = std::move(parsed.values);
    gSettings = std::move(parsed.settings);
    gLoaded = true;
}

bool ServiceIds::Loaded() {
    return gLoaded;
}

const qw::GameServicesSettings& ServiceIds::Settings() {
    return gSettings;
}

std::span<const std::string_view> ServiceIds::Names() {
    return kNames;
}

std::string_view ServiceIds::Value(std::string_view name) {
    const std::size_t slot = Find(name);
    return slot < kNames.size() ? std::string_view(gValues[slot]) : std::string_view();
}
