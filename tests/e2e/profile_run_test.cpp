/*
 * Launches the game binary twice and reads back the JSON state it dumps, to tell what the profile
 * keeps between launches from what lives only in memory. Run builds the command line, checks the
 * exit status and parses the dump, and the test compares the statics and the stored prefs. The
 * launches share one temporary folder, so their order matters: the second starts from the prefs
 * the first left, one calendar day later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A scene with a profile, opened by two processes one after the other on the same data directory.
class ProfileRun : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_.Write(
            "script.json",
            R"({"steps": [{"frame": 1, "set": {"static": "scr_playerProfile.carrots", "value": 24}}]})");
    }

    json Run(const std::string& now, bool scripted) {
        const std::string dump = (dir_ / "state.json").string();
        const auto run = RunBinary("--headless --data-dir '" + dir_.string() + "' --assets '" +
                                   std::string(QW_TEST_FIXTURES) + "/profile' --scene profile_only --now " +
                                   now + " --frames 5 --dump '" + dump + "'" +
                                   (scripted ? " --script '" + (dir_ / "script.json").string() + "'" : ""));
        // A non-fatal check, since gtest's fatal ASSERT macros need a function returning void;
        // with no dump to read, parse throws, which also fails the test.
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(dump);
        return json::parse(in);
    }

    TempDir temp_;
    // Binds to the path held by temp_, so temp_ must stay declared before it.
    const fs::path& dir_ = temp_.path();
};

TEST_F(ProfileRun, DumpShowsTheProfileAndItsKeysAcrossProcesses) {
    const json first = Run("2025-03-14T09:30:00", true);
    const json& statics = first["statics"];
    for (const char* name : {"carrots",
                             "counter_owlFlights",
                             "counter_gamesPlayed",
                             "counter_rocksBroken",
                             "counter_cloudWalker",
                             "counter_kangaroosRidden",
                             "counter_chickensStomped",
                             "counter_turtlesStomped",
                             "counter_ingameCarrotsCollected",
                             "counter_maxSpeedReached",
                             "counter_pinches",
                             "counter_carrotsTapped",
                             "counter_gamesContinued",
                             "firstTimePlaying",
                             "highScore",
                             "rated",
                             "ratingSteps",
                             "openedContinuousDays",
                             "lastPlayedDate",
                             "watchedReelAdToday"})
        EXPECT_TRUE(statics.contains(std::string("scr_playerProfile.") + name)) << name;
    EXPECT_EQ(statics["scr_playerProfile.carrots"], 24);
    EXPECT_EQ(statics["scr_playerProfile.firstTimePlaying"], true);
    EXPECT_EQ(statics["scr_playerProfile.openedContinuousDays"], 1);
    EXPECT_EQ(statics["scr_controlManager.currentController"], "touch");
    EXPECT_EQ(statics["scr_services.gameServiceConnected"], false);
    // Compares the whole object, so an extra or missing key fails: carrots was set to 24 but has
    // no key here.
    EXPECT_EQ(first["prefs"], (json{{"ppOpenedContinuousDays", 1}, {"ppWatchedReelAdToday", 0}}));

    // The scripted balance was never saved; the streak was.
    const json second = Run("2025-03-15T12:00:00", false);
    EXPECT_EQ(second["statics"]["scr_playerProfile.carrots"], 0);
    // From 14 March 09:30 to 15 March 12:00 is 26.5 hours, yet the streak goes from 1 to 2:
    // passing 24 hours does not end it when the date is the next one.
    EXPECT_EQ(second["statics"]["scr_playerProfile.openedContinuousDays"], 2);
    EXPECT_EQ(second["prefs"]["ppOpenedContinuousDays"], 2);
}

}  // namespace
}  // namespace qw::test
