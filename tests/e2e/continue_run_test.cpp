// The continue dialog from outside: the built game falls in, the bot answers, the report counts
// the paid continues and the best height the dialog recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

// The bunny climbs with the bot, then loses its hop until the water takes it; a paid continue
// gives the hop back with the level's speeds.
std::string FallScript(int carrots, int carrotsFrame) {
    return R"({"steps": [
      {"frame": )" +
           std::to_string(carrotsFrame) + R"(, "set": {"static": "scr_playerProfile.carrots", "value": )" +
           std::to_string(carrots) + R"(}},
      {"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}}
    ]})";
}

// The game's own assets, but with the rewarded video switched off.
std::filesystem::path AssetsWithoutVideos(const TempDir& dir) {
    std::ifstream in(std::filesystem::path(QW_ASSETS) / "config" / "services.json");
    json services = json::parse(in);
    services["ads"]["rewardedVideo"]["off"] = true;
    std::filesystem::create_directories(dir.path() / "assets" / "config");
    std::ofstream(dir.path() / "assets" / "config" / "services.json") << services.dump();
    return dir.path() / "assets";
}

struct ContinueCase {
    const char* name;
    const char* flag;
    int carrots;
    int carrotsFrame;
    bool videosOff;
    bool continued;
};

const ContinueCase kContinueCases[] = {
    {"pays", "--autoplay-continue pay", 200, 1, false, true},
    {"short of carrots, watches the video, then pays", "--autoplay-continue pay", 0, 880, false, true},
    {"short of carrots and no video on offer", "--autoplay-continue pay", 0, 880, true, false},
    {"declines", "--autoplay-continue decline", 200, 1, false, false},
    {"waits without the flag", "", 200, 1, false, false},
};

// One run of the game each, so that the runs spread over the test runner's jobs.
class ContinueRun : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueRun, TheBotAnswersTheDialogAndTheReportCountsPaidContinues) {
    const ContinueCase& c = GetParam();
    const TempDir dir;
    const auto script = dir.Write("fall.json", FallScript(c.carrots, c.carrotsFrame));
    const std::string assets = c.videosOff ? " --assets '" + AssetsWithoutVideos(dir).string() + "'" : "";
    const auto run =
        RunBinary("--headless --data-dir '" + dir.path().string() + "'" + assets +
                  " --scene sc_inGame --autoplay --seed 2 --frames 2400 --report " + c.flag + " --script '" +
                  script.string() + "' --dump '" + (dir.path() / "dump.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const json r = LastJsonLine(run.output);
    ASSERT_GE(r["falls"].get<int>(), 1);
    EXPECT_GT(r["highScore"].get<int>(), 60) << "the best was raised when the dialog opened";
    std::ifstream in(dir.path() / "dump.json");
    const json dump = json::parse(in);
    EXPECT_EQ(dump["prefs"]["ppHighscore"], r["highScore"]);
    EXPECT_EQ(dump["prefs"]["ppFirstTimePlaying"], 0);
    bool rewarded = false;
    for (const auto& line : dump["log"])
        rewarded |= line.get<std::string>().starts_with("[info] User rewarded");
    EXPECT_EQ(rewarded, c.carrots == 0 && c.continued) << "a video pays only the player who is short";
    if (c.continued) {
        EXPECT_GE(r["continues"].get<int>(), 1);
        EXPECT_NE(r["mode"], "dead");
        EXPECT_GT(r["score"].get<int>(), r["highScore"].get<int>()) << "climbing again after the whale";
        const int paid = r["continues"].get<int>();
        // 25 for the first continue, 50 for the second, ...
        if (c.carrotsFrame == 1) {
            EXPECT_EQ(r["carrots"].get<int>(),
                      c.carrots + r["carrotsCollected"].get<int>() - 25 * paid * (paid + 1) / 2);
        }
    } else {
        EXPECT_EQ(r["continues"], 0);
        EXPECT_EQ(r["mode"], "dead");
        EXPECT_EQ(r["score"], r["highScore"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ContinueRun, ::testing::ValuesIn(kContinueCases),
                         [](const auto& info) { return ParamName(info.param.name); });

}  // namespace
}  // namespace qw::test
