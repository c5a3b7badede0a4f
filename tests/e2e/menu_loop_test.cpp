// The game as a player meets it, headless from the logo: the logo hands over to the menu, the first
// start's control choice and daily bonus, start, the run; later launches by the hours since.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

class MenuLoop : public ::testing::Test {
  protected:
    // One launch on the shared data directory; returns the end-of-run dump.
    json Launch(const std::string& now, const std::string& args) {
        const std::string dump = (temp_.path() / "state.json").string();
        const auto run = RunBinary("--headless --data-dir '" + temp_.path().string() + "' --now " + now +
                                   " " + args + " --dump '" + dump + "' --report");
        EXPECT_EQ(run.status, 0) << run.output;
        report_ = LastJsonLine(run.output);
        std::ifstream in(dump);
        return json::parse(in);
    }

    static const json* Object(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    static bool Shown(const json& dump, const std::string& path) {
        const json* o = Object(dump, path);
        return o != nullptr && (*o)["activeInHierarchy"].get<bool>();
    }

    static std::string TextOf(const json& dump, const std::string& path) {
        const json* o = Object(dump, path);
        if (o == nullptr) return "(no " + path + ")";
        return (*o)["components"]["Text"]["text"].get<std::string>();
    }

    TempDir temp_;
    json report_;
};

TEST_F(MenuLoop, FromTheLogoThroughTheFirstStartIntoARunThenLaterDays) {
    // First start, from the default scene: the bot chooses touch, claims 10 carrots and starts.
    json dump = Launch("2025-03-14T09:30:00", "--autoplay --frames 600");
    EXPECT_EQ(report_["scene"], "sc_inGame");
    EXPECT_EQ(dump["prefs"]["ppFirstTimePlaying"], 0);
    EXPECT_EQ(dump["prefs"]["ppOpenedContinuousDays"], 1);
    EXPECT_EQ(dump["prefs"]["ppTouchController"], 1);
    EXPECT_EQ(dump["prefs"]["ppTiltController"], 0);
    EXPECT_GE(dump["prefs"]["ppCarrots"].get<int>(), 10);
    EXPECT_EQ(dump["statics"]["scr_playerProfile.counter_gamesPlayed"], 1);
    const int afterFirstDay = dump["prefs"]["ppCarrots"].get<int>();

    struct Day {
        const char* name;
        const char* now;
        bool bonus;
        const char* today;
        const char* tomorrow;
        int streak;
    };
    // Each day's bonus panel opened at the moment of the launch before it.
    const std::vector<Day> days = {
        {"20 hours later", "2025-03-15T05:30:00", false, "", "", 1},
        {"the next day", "2025-03-15T15:30:00", true, "20 carrots!", "30 carrots!", 2},
        {"47 hours on", "2025-03-17T14:30:00", true, "30 carrots!", "40 carrots!", 3},
        {"three days on", "2025-03-20T15:00:00", true, "10 carrots!", "20 carrots!", 1},
    };
    int carrots = afterFirstDay;
    const std::string early = (temp_.path() / "early.json").string();
    temp_.Write("look.json", R"({"steps": [{"frame": 10, "dump": ")" + early + R"("}]})");
    for (const Day& d : days) {
        SCOPED_TRACE(d.name);
        // The bot claims what is offered; the launch ends before the run could add pickups.
        dump =
            Launch(d.now, std::string("--scene sc_menu --frames 140 --script '") +
                              (temp_.path() / "look.json").string() + "'" + (d.bonus ? " --autoplay" : ""));
        std::ifstream in(early);
        const json opened = json::parse(in);
        EXPECT_EQ(Shown(opened, "Canvas/dailyBonusMenu"), d.bonus);
        EXPECT_EQ(Shown(opened, "Canvas/GRP_main"), !d.bonus);
        EXPECT_FALSE(Shown(opened, "Canvas/controllerMenu"));
        EXPECT_EQ(dump["prefs"]["ppOpenedContinuousDays"], d.streak);
        if (d.bonus) {
            EXPECT_EQ(TextOf(opened, "Canvas/dailyBonusMenu/tmp_number/text"), d.today);
            EXPECT_EQ(TextOf(opened, "Canvas/dailyBonusMenu/tomorrowPlate/tmp_tomorrowNumber/text"),
                      d.tomorrow);
            carrots += std::stoi(d.today);
        }
        EXPECT_EQ(dump["prefs"]["ppCarrots"], carrots);
    }
}

TEST_F(MenuLoop, TheGameOverMenuButtonLeadsBackToTheMenuWhichStartsTheNextRun) {
    temp_.Write("back.json",
                R"({"steps": [{"frame": 600, "call": {"target": "@Canvas/GRP_gameOver/panel/btn_menu",
        "component": "scr_btnLoadScene", "method": "GoToScene"}}]})");
    const json dump = Launch("2025-03-14T09:30:00", "--autoplay --frames 900 --script '" +
                                                        (temp_.path() / "back.json").string() + "'");
    EXPECT_EQ(report_["scene"], "sc_inGame");
    EXPECT_EQ(dump["statics"]["scr_playerProfile.counter_gamesPlayed"], 2);
    // The bonus was the first launch's: the menu came back on its main group, not on another claim.
    EXPECT_EQ(dump["prefs"]["ppOpenedContinuousDays"], 1);
}

TEST_F(MenuLoop, ATapOnTheLogoGoesStraightToTheMenu) {
    temp_.Write("tap.json", R"({"steps": [{"frame": 20, "tap": "@studioLogo"}]})");
    const json dump =
        Launch("2025-03-14T09:30:00", "--frames 30 --script '" + (temp_.path() / "tap.json").string() + "'");
    EXPECT_EQ(report_["scene"], "sc_menu");
    EXPECT_TRUE(Shown(dump, "Canvas/controllerMenu"));
    // The logo carries no profile: the menu's load is the first start's only one.
    EXPECT_EQ(dump["prefs"]["ppOpenedContinuousDays"], 1);
}

}  // namespace
}  // namespace qw::test
