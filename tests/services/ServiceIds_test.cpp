/*
 * Checks the loader that turns the shipped services.json into the game's achievement and
 * leaderboard ids and its game-services settings. Ids and settings are static, so the fixture
 * loads the shipped file before a test and again after it. The failure tests mostly take the
 * shipped JSON, break it, write it to the test's own directory and look for expected text in the
 * ConfigError that Load throws. The others read the loaded values back through the constants,
 * Value and Settings, or hand the settings to a local provider and count its answers.
 */
#include "services/ServiceIds.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/config_error.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The tests run against the real asset, so the counts and sample ids below have to change together
// with that file.
const fs::path kShipped = fs::path(QW_ASSETS) / "config" / "services.json";

// Parses the file afresh on each call, so an edit made for one case cannot leak into the next. If
// the file cannot be opened, the parser sees empty input and throws.
Json ShippedJson() {
    std::ifstream in(kShipped);
    return Json::parse(in);
}

class ServiceIdsTest : public ::testing::Test {
  protected:
    // The process id and the test's name go into the directory name, so tests running at the same
    // time in separate processes do not overwrite each other's file.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qw_serviceids_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ServiceIds::Load(kShipped);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ServiceIds::Load(kShipped);  // leave the real values for whoever runs next
    }

    // Each call overwrites the same file. The stream is a temporary, so it is flushed and closed
    // at the end of its statement, before Load opens the file. Binary mode keeps the line breaks
    // as given.
    fs::path Write(const std::string& text) const {
        const fs::path file = dir_ / "services.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The load error for the file's text; empty when it loads.
    std::string LoadError(const std::string& text) const {
        // Only ConfigError is turned into text; an exception of another type leaves the helper and
        // fails the test.
        try {
            ServiceIds::Load(Write(text));
        } catch (const qw::ConfigError& error) {
            return error.what();
        }
        // Reached when Load accepted the text, whose values then stay in force until the next
        // successful load, at the latest the one in TearDown.
        return {};
    }

    fs::path dir_;
};

TEST_F(ServiceIdsTest, ShippedFileGivesEveryConstantADistinctReadableId) {
    ASSERT_TRUE(ServiceIds::Loaded());
    // 67 achievements and one leaderboard.
    ASSERT_EQ(ServiceIds::Names().size(), 68u);
    // Sets drop duplicates, so a size of 68 proves that nothing repeats: two names sharing one id
    // would leave 67 values. They hold views, which is fine here because nothing is loaded while
    // they are in use.
    std::set<std::string_view> names, values;
    for (const std::string_view name : ServiceIds::Names()) {
        names.insert(name);
        const std::string_view value = ServiceIds::Value(name);
        values.insert(value);
        // The name's prefix decides which prefix its id must carry, so an achievement given a
        // leaderboard's id is caught.
        const bool leaderboard = name.starts_with("leaderboard_");
        EXPECT_TRUE(leaderboard || name.starts_with("achievement_")) << name;
        EXPECT_TRUE(value.starts_with(leaderboard ? "qw_lb_" : "qw_ach_")) << name << " = " << value;
    }
    EXPECT_EQ(names.size(), 68u);
    EXPECT_EQ(values.size(), 68u);
    EXPECT_EQ(ServiceIds::Names().back(), "leaderboard_highscores");
}

TEST_F(ServiceIdsTest, ConstantsReadTheLoadedValues) {
    // Pairs a constant's address with the name it should be filled from, so a constant wired to
    // another name's value shows up as a mismatch.
    const std::vector<std::pair<const std::string*, std::string_view>> samples = {
        {&ServiceIds::achievement_first_game, "achievement_first_game"},
        {&ServiceIds::achievement_hopped_100m, "achievement_hopped_100m"},
        {&ServiceIds::achievement_skippy__corvel__bff, "achievement_skippy__corvel__bff"},
        {&ServiceIds::achievement_we_do_not_condone_violence_against_chickens,
         "achievement_we_do_not_condone_violence_against_chickens"},
        {&ServiceIds::leaderboard_highscores, "leaderboard_highscores"},
    };
    for (const auto& [constant, name] : samples) EXPECT_EQ(*constant, ServiceIds::Value(name)) << name;
    EXPECT_EQ(ServiceIds::achievement_hopped_100m, "qw_ach_height_100");
    EXPECT_EQ(ServiceIds::leaderboard_highscores, "qw_lb_highscores");
    // An unknown name gives an empty value instead of throwing.
    EXPECT_EQ(ServiceIds::Value("achievement_none"), "");
}

TEST_F(ServiceIdsTest, SettingsCarryTheProviderAndTheTargets) {
    const qw::GameServicesSettings& settings = ServiceIds::Settings();
    EXPECT_EQ(settings.provider, "local");
    EXPECT_FALSE(settings.local.signInFails);
    EXPECT_EQ(settings.local.displayName, "");
    ASSERT_EQ(settings.local.achievements.size(), 67u);
    ASSERT_EQ(settings.local.leaderboards.size(), 1u);
    // The first and last entries pin the order: the provider's list follows the file and is not
    // sorted by name.
    EXPECT_EQ(settings.local.achievements.front().id,
              ServiceIds::achievement_first_game);  // listed in file order
    EXPECT_EQ(settings.local.achievements.back().id, ServiceIds::achievement_leave_the_poor_chicken_alone);
    EXPECT_EQ(settings.local.leaderboards[0].id, ServiceIds::leaderboard_highscores);

    // A target above zero marks an achievement as incremental. With 29 of those, the other 38 of
    // the 67 unlock in one report.
    int incremental = 0;
    for (const qw::AchievementDefinition& a : settings.local.achievements) {
        EXPECT_FALSE(a.title.empty()) << a.id;
        EXPECT_FALSE(a.description.empty()) << a.id << ": the achievements screen says how to earn it";
        if (a.targetSteps > 0) ++incremental;
    }
    EXPECT_EQ(incremental, 29);
}

// Every achievement the game increments must be incremental on the provider, and every other one
// must unlock with a single report: the configuration and the provider agree.
TEST_F(ServiceIdsTest, LocalProviderAcceptsEveryConfiguredId) {
    // A copy of the settings, so the loop below runs over the same definitions the provider was
    // given.
    qw::LocalGameServicesOptions options = ServiceIds::Settings().local;
    qw::LocalGameServices services(dir_ / "gameservices.sqlite", options);
    services.Activate();
    bool signedIn = false;
    // The answer is read only after Pump, which delivers the completions.
    services.Authenticate([&signedIn](bool ok) { signedIn = ok; });
    services.Pump();
    ASSERT_TRUE(signedIn);

    int accepted = 0, rejected = 0;
    // Shared by all the requests below and captures the counters by reference, so both must
    // outlive the Pump that delivers the answers.
    auto tally = [&](bool ok) { ok ? ++accepted : ++rejected; };
    for (const qw::AchievementDefinition& a : options.achievements) {
        if (a.targetSteps > 0)
            services.IncrementAchievement(a.id, 1, tally);
        else
            services.ReportProgress(a.id, 100.0, tally);
    }
    // One score on top of the 67 achievement requests makes 68 answers.
    services.ReportScore(120, ServiceIds::leaderboard_highscores, tally);
    services.Pump();
    // Both counts matter: a refused request shows in rejected, while one that was never answered
    // only leaves accepted short of 68.
    EXPECT_EQ(accepted, 68);
    EXPECT_EQ(rejected, 0);
}

// Each case makes one change to a fresh copy of the shipped JSON and names a piece of the message
// it must cause. Steps of 0 and of 2.5 share one message, the first for not being positive and the
// second for not being whole. The remote display name and the unknown remote option are tested
// with the provider left at local, so the remote section is checked even when it is not in use.
TEST_F(ServiceIdsTest, ConfigErrorsNameTheFileAndTheId) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"missing achievement", [](Json& j) { j["achievements"].erase("achievement_vegan"); },
         "missing id achievement_vegan"},
        {"missing leaderboard", [](Json& j) { j["leaderboards"].erase("leaderboard_highscores"); },
         "missing id leaderboard_highscores"},
        {"extra achievement",
         [](Json& j) {
             // The nested braces build a JSON object with a single "id" member, not an array.
             j["achievements"]["achievement_moon_landing"] = {{"id", "qw_ach_moon"}};
         },
         "unknown id achievement_moon_landing"},
        {"extra leaderboard",
         [](Json& j) {
             j["leaderboards"]["leaderboard_weekly"] = {{"id", "qw_lb_weekly"}};
         },
         "unknown id leaderboard_weekly"},
        {"leaderboard among the achievements",
         [](Json& j) {
             // The entry is copied before it is erased, so the id itself stays valid and only its
             // section is wrong.
             j["achievements"]["leaderboard_highscores"] = j["leaderboards"]["leaderboard_highscores"];
             j["leaderboards"].erase("leaderboard_highscores");
         },
         "unknown id leaderboard_highscores"},
        {"shared id", [](Json& j) { j["achievements"]["achievement_vegan"]["id"] = "qw_ach_first_game"; },
         "achievement_vegan has the same id as achievement_first_game"},
        {"empty id", [](Json& j) { j["achievements"]["achievement_vegan"]["id"] = ""; },
         "achievement_vegan: \"id\" must be a non-empty string"},
        {"zero steps", [](Json& j) { j["achievements"]["achievement_vegan"]["steps"] = 0; },
         "achievement_vegan: \"steps\" must be a positive whole number"},
        {"fractional steps", [](Json& j) { j["achievements"]["achievement_vegan"]["steps"] = 2.5; },
         "achievement_vegan: \"steps\" must be a positive whole number"},
        {"description not text", [](Json& j) { j["achievements"]["achievement_vegan"]["description"] = 7; },
         "achievement_vegan: \"description\" must be a string"},
        {"steps on a leaderboard", [](Json& j) { j["leaderboards"]["leaderboard_highscores"]["steps"] = 3; },
         "leaderboard_highscores: a leaderboard has no \"steps\""},
        {"no achievements", [](Json& j) { j.erase("achievements"); }, "achievements must be an object"},
        {"provider not text", [](Json& j) { j["provider"] = 3; }, "\"provider\" must be a string"},
        {"unknown provider", [](Json& j) { j["provider"] = "elsewhere"; }, "unknown provider elsewhere"},
        {"sign-in option not a bool", [](Json& j) { j["local"]["signInFails"] = "no"; },
         "local.signInFails has the wrong type"},
        {"unknown option", [](Json& j) { j["local"]["colour"] = "red"; }, "unknown option local.colour"},
        {"unknown key", [](Json& j) { j["adverts"] = Json::object(); }, "unknown key adverts"},
        {"remote without its server",
         [](Json& j) {
             j["provider"] = "remote";
             // Choosing the remote provider is what makes its section required, so the case
             // changes both.
             j.erase("remote");
         },
         "provider remote needs a \"remote\" object"},
        {"remote server not http",
         [](Json& j) {
             j["provider"] = "remote";
             j["remote"]["url"] = "ftp://host";
         },
         "remote.url must start with http:// or https://"},
        {"remote server with a path",
         [](Json& j) {
             j["provider"] = "remote";
             // The port is acceptable; it is the path after it that has to be refused.
             j["remote"]["url"] = "http://host:8470/v1";
         },
         "remote.url may hold only a host and a port"},
        {"remote name not text", [](Json& j) { j["remote"]["displayName"] = 5; },
         "remote.displayName must be a string"},
        {"unknown remote option", [](Json& j) { j["remote"]["token"] = "x"; }, "unknown option remote.token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = ShippedJson();
        c.edit(json);
        // A load that wrongly succeeds gives an empty string, in which neither the path nor the
        // message is found, so the case fails.
        const std::string error = LoadError(json.dump(2));
        EXPECT_NE(error.find((dir_ / "services.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Puts three faults in one file. A loader that stopped at the first would name just one of them.
TEST_F(ServiceIdsTest, EveryProblemIsNamedAtOnce) {
    Json json = ShippedJson();
    json["achievements"].erase("achievement_vegan");
    json["achievements"].erase("achievement_clear_sky");
    json["achievements"]["achievement_bogus"] = {{"id", "qw_ach_bogus"}};
    const std::string error = LoadError(json.dump());
    for (const char* part :
         {"missing id achievement_vegan", "missing id achievement_clear_sky", "unknown id achievement_bogus"})
        EXPECT_NE(error.find(part), std::string::npos) << error;
}

TEST_F(ServiceIdsTest, MalformedJsonNamesTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
    };
    const std::vector<Case> cases = {
        {"{\n  \"provider\": \"local\",\n  \"achievements\": {,\n  }\n}\n", 3},
        {"{\n  \"provider\": \"local\"\n  \"local\": {}\n}\n", 3},
        {"{\n  \"achievements\": {\n", 3},
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = LoadError(c.text);
        // The message opens with the path and a colon, so the file is named before the fault.
        EXPECT_TRUE(error.starts_with((dir_ / "services.json").string() + ":")) << error;
        EXPECT_NE(error.find("malformed JSON at line " + std::to_string(c.line) + ","), std::string::npos)
            << error;
    }
}

TEST_F(ServiceIdsTest, UnreadableFileIsNamed) {
    const fs::path missing = dir_ / "absent.json";
    try {
        ServiceIds::Load(missing);
        // Reached only if Load returns normally; without it a load that threw nothing would pass
        // unnoticed.
        FAIL() << "loaded a file that does not exist";
    } catch (const qw::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

// The file holds one valid change and one missing id. Loading is all or nothing: the renamed first
// id must not come through, although nothing is wrong with that entry itself.
TEST_F(ServiceIdsTest, FailedLoadKeepsThePreviousValues) {
    Json json = ShippedJson();
    json["achievements"]["achievement_first_game"]["id"] = "qw_ach_changed";
    json["achievements"].erase("achievement_vegan");
    EXPECT_FALSE(LoadError(json.dump()).empty());
    EXPECT_EQ(ServiceIds::achievement_first_game, "qw_ach_first_game");
    EXPECT_EQ(ServiceIds::achievement_vegan, "qw_ach_carrots_vegan");
}

TEST_F(ServiceIdsTest, OptionsAreRead) {
    Json json = ShippedJson();
    // Replaces the whole section, so only these two options are set.
    json["local"] = {{"signInFails", true}, {"displayName", "Hopper"}};
    json["achievements"]["achievement_first_game"]["id"] = "qw_ach_renamed";
    // An empty string means the load succeeded. The assertion is fatal because the checks below
    // would otherwise read the shipped values.
    ASSERT_EQ(LoadError(json.dump()), "");
    EXPECT_TRUE(ServiceIds::Settings().local.signInFails);
    EXPECT_EQ(ServiceIds::Settings().local.displayName, "Hopper");
    EXPECT_EQ(ServiceIds::achievement_first_game, "qw_ach_renamed");

    // The second load starts from the JSON already edited above and adds the switch of provider,
    // so it also shows that one successful load replaces another.
    json["provider"] = "remote";
    json["remote"] = {{"url", "http://192.168.1.20:8470"}, {"displayName", "Hopper"}};
    ASSERT_EQ(LoadError(json.dump()), "");
    EXPECT_EQ(ServiceIds::Settings().provider, "remote");
    EXPECT_EQ(ServiceIds::Settings().remote.url, "http://192.168.1.20:8470");
    EXPECT_EQ(ServiceIds::Settings().remote.displayName, "Hopper");
}

}  // namespace
