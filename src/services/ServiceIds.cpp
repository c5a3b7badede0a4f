/*
 * Fills the ServiceIds constants, the game services settings and the analytics settings from one
 * JSON file. Load parses into a separate Parsed object, where the readers gather problems instead
 * of stopping at the first, and moves the result into the variables below only when there are
 * none. The constants refer to slots of gValues, so they show the new ids once Load has assigned
 * them. The order of kNames, achievements first, ties names, slots and sections together.
 */
#include "services/ServiceIds.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/sdk/analytics_factory.hpp"
#include "platform/sdk/http_exchange.hpp"

namespace {

using Json = nlohmann::json;

#define QW_SERVICE_ID_NAME(name) #name,
constexpr std::string_view kNames[] = {QW_ACHIEVEMENT_IDS(QW_SERVICE_ID_NAME)
                                           QW_LEADERBOARD_IDS(QW_SERVICE_ID_NAME)};
#undef QW_SERVICE_ID_NAME
#define QW_SERVICE_ID_ONE(name) +1
// Each name expands to +1, so a list of three names would give 0 +1 +1 +1 = 3. The count is also
// the slot of the first leaderboard.
constexpr std::size_t kAchievementCount =
    0 QW_ACHIEVEMENT_IDS(QW_SERVICE_ID_ONE);  // the rest are leaderboards
#undef QW_SERVICE_ID_ONE

// The constants are references into this array, bound at compile time: no start-up order to get wrong.
std::array<std::string, std::size(kNames)> gValues;
qw::GameServicesSettings gSettings;
qw::AnalyticsSettings gAnalytics;
bool gLoaded = false;

// A misspelt constant below fails to compile.
consteval std::size_t Slot(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return i;
    // A throw cannot be part of a constant expression, so reaching it during compile-time
    // evaluation is a compile error.
    throw "not a service id";
}

// The run-time counterpart of Slot. An unlisted name gives std::size(kNames), one past the last
// slot, so callers must check the result before indexing.
std::size_t Find(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return i;
    return std::size(kNames);
}

struct Parsed {
    std::array<std::string, std::size(kNames)> values;
    qw::GameServicesSettings settings;
    qw::AnalyticsSettings analytics;
    std::vector<std::string> problems;
};

// Reads one section into the slots from first up to, but not including, last. withSteps marks the
// achievements, which may carry a description and steps; on a leaderboard either one is a problem.
// A bad entry is noted and the loop goes on, so one load reports the faults of the whole section.
void ReadEntries(const Json& root, const char* section, std::size_t first, std::size_t last, bool withSteps,
                 Parsed& out) {
    const auto it = root.find(section);
    if (it == root.end() || !it->is_object()) {
        out.problems.push_back(std::string(section) + " must be an object");
        return;
    }
    for (const auto& [name, entry] : it->items()) {
        const std::size_t slot = Find(name);
        // An unlisted name has slot std::size(kNames), which is never below last. The same test
        // catches a listed name in the wrong section, such as a leaderboard among the
        // achievements.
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
        // The order of the tests matters: operator[] on a const Json needs an existing key, so
        // contains must come first.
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
        std::string description;
        if (entry.contains("description")) {
            if (!withSteps)
                out.problems.push_back(name + ": a leaderboard has no \"description\"");
            else if (entry["description"].is_string())
                description = entry["description"].get<std::string>();
            else
                out.problems.push_back(name + ": \"description\" must be a string");
        }
        // Zero stands for an achievement without steps, which is why an explicit 0 in the file is
        // refused below.
        std::int32_t steps = 0;
        if (entry.contains("steps")) {
            // The range is checked at 64 bits before narrowing, so 3000000000 is reported as a
            // problem instead of wrapping to a negative step count.
            const Json& value = entry["steps"];
            if (!withSteps)
                out.problems.push_back(name + ": a leaderboard has no \"steps\"");
            else if (!value.is_number_integer() || value.get<std::int64_t>() <= 0 ||
                     value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                out.problems.push_back(name + ": \"steps\" must be a positive whole number");
            else
                steps = value.get<std::int32_t>();
        }
        // The id is kept even if the title, description or steps had a problem, so the check for
        // shared ids in Parse still covers this entry.
        out.values[slot] = entry["id"].get<std::string>();
        if (withSteps)
            out.settings.local.achievements.push_back({out.values[slot], title, steps, description});
        else
            out.settings.local.leaderboards.push_back({out.values[slot], title});
    }
}

// Checks the keys and types of the remote section whichever provider is chosen, but demands the
// section and a valid address only for the provider "remote". It reads settings.provider, so that
// must be set before the call.
void ReadRemote(const Json& root, Parsed& out) {
    const auto remote = root.find("remote");
    if (remote == root.end()) {
        if (out.settings.provider == "remote")
            out.problems.push_back("provider remote needs a \"remote\" object");
        return;
    }
    if (!remote->is_object()) {
        out.problems.push_back("\"remote\" must be an object");
        return;
    }
    for (const auto& [key, value] : remote->items()) {
        if ((key == "url" || key == "displayName") && !value.is_string())
            out.problems.push_back("remote." + key + " must be a string");
        else if (key == "url")
            out.settings.remote.url = value.get<std::string>();
        else if (key == "displayName")
            out.settings.remote.displayName = value.get<std::string>();
        else
            out.problems.push_back("unknown option remote." + key);
    }
    std::string why;
    if (out.settings.provider == "remote" && !qw::IsServerAddress(out.settings.remote.url, why))
        out.problems.push_back("remote.url " + why);
}

// A missing or rejected provider leaves the default of the settings in place. ReadRemote runs
// after the choice because its checks depend on it.
void ReadProvider(const Json& root, Parsed& out) {
    if (const auto it = root.find("provider"); it != root.end()) {
        if (!it->is_string())
            out.problems.push_back("\"provider\" must be a string");
        else if (!qw::IsKnownGameServicesProvider(it->get_ref<const std::string&>()))
            out.problems.push_back("unknown provider " + it->get<std::string>());
        else
            out.settings.provider = it->get<std::string>();
    }
    ReadRemote(root, out);
    const auto local = root.find("local");
    if (local == root.end()) return;
    if (!local->is_object()) {
        out.problems.push_back("\"local\" must be an object");
        return;
    }
    for (const auto& [key, value] : local->items()) {
        // Both type checks sit in the first two branches, so a known key reaches the third only
        // when its value has the wrong type.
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
        if (key != "provider" && key != "local" && key != "remote" && key != "achievements" &&
            key != "leaderboards" && key != "analytics" &&
            key != "ads")  // the ads section is read by AdConfig
            out.problems.push_back("unknown key " + key);
    ReadProvider(root, out);
    if (const auto it = root.find("analytics"); it != root.end())
        out.analytics = qw::ParseAnalyticsSettings(*it, out.problems);

    ReadEntries(root, "achievements", 0, kAchievementCount, true, out);
    ReadEntries(root, "leaderboards", kAchievementCount, std::size(kNames), false, out);

    // Two constants sharing one provider id would report to the same achievement.
    std::map<std::string_view, std::size_t> owners;
    // The map's keys are views into out.values, which must not change while the map is in use.
    // Empty slots are skipped: they belong to entries already reported, and would otherwise count
    // as sharing an id.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (out.values[i].empty()) continue;
        // emplace keeps the first owner of an id, so if three names share one, the second and the
        // third are each reported against the first.
        const auto [it, fresh] = owners.emplace(out.values[i], i);
        if (!fresh)
            out.problems.push_back(std::string(kNames[i]) + " has the same id as " +
                                   std::string(kNames[it->second]));
    }
    return out;
}

}  // namespace

// The member's name, turned into a string, selects its slot in kNames. constinit makes the build
// fail if the reference could not be bound before run time.
#define QW_SERVICE_ID_DEFINITION(name) constinit const std::string& ServiceIds::name = gValues[Slot(#name)];
QW_ACHIEVEMENT_IDS(QW_SERVICE_ID_DEFINITION)
QW_LEADERBOARD_IDS(QW_SERVICE_ID_DEFINITION)
#undef QW_SERVICE_ID_DEFINITION

void ServiceIds::Load(const std::filesystem::path& file) {
    Parsed parsed = Parse(qw::ReadJsonFile(file));
    if (!parsed.problems.empty()) {
        std::string message = file.string() + ":";
        // Joins all problems into one line after the file name, as in "file: missing id a; unknown
        // key b".
        for (std::size_t i = 0; i < parsed.problems.size(); ++i)
            message += (i ? "; " : " ") + parsed.problems[i];
        throw qw::ConfigError(message);
    }
    // Moving assigns the strings element by element into the existing array, so the constants'
    // references stay valid and see the new ids.
    gValues = std::move(parsed.values);
    gSettings = std::move(parsed.settings);
    gAnalytics = std::move(parsed.analytics);
    gLoaded = true;
}

bool ServiceIds::Loaded() {
    return gLoaded;
}

const qw::GameServicesSettings& ServiceIds::Settings() {
    return gSettings;
}

const qw::AnalyticsSettings& ServiceIds::AnalyticsConfig() {
    return gAnalytics;
}

std::span<const std::string_view> ServiceIds::Names() {
    return kNames;
}

std::string_view ServiceIds::Value(std::string_view name) {
    const std::size_t slot = Find(name);
    // The view points into gValues, so it should not be kept across another successful Load.
    return slot < std::size(kNames) ? std::string_view(gValues[slot]) : std::string_view();
}
