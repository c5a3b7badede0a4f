/*
 * Plays scripted sessions in a scene with house ads and checks who gets paid, what is on screen
 * and what is logged. The usual path is a list of script steps handed to Play(), which writes the
 * script, runs the binary and returns the final state dump for the test to inspect. Frame numbers
 * in the steps follow the ads' timing at 30 frames a second, so a change to the load or play time
 * means moving the steps too. The last two tests write their own asset folder with an altered
 * services.json, to cover ads that are switched off and a provider that is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The ads showcase scene: a video box, a daily-video group, a decline button that shows the
// interstitial, and the bottom banner. The house ads load after 2 s (60 frames) and play 5 s.
class HouseAdsRun : public ::testing::Test {
  protected:
    std::string Common() const {
        return "--headless --data-dir '" + (temp_.path() / "data").string() + "' --assets '" +
               std::string(QW_TEST_FIXTURES) + "/ads' --scene ads_showcase ";
    }
    // Takes the steps as JSON objects joined by commas, without the surrounding brackets. Script,
    // dump and data folder have the same paths on every call, while the returned value is
    // independent of the files, so an earlier result stays valid after the next play.
    json Play(const std::string& steps, int frames) {
        const auto script = temp_.Write("script.json", "{\"steps\": [" + steps + "]}");
        const auto dump = temp_.path() / "dump.json";
        const auto run = RunBinary(Common() + "--script '" + script.string() + "' --frames " +
                                   std::to_string(frames) + " --dump '" + dump.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(dump);
        return json::parse(in);
    }
    // Reads the live counter of the running game; the saved count is a separate entry, ppCarrots
    // under prefs.
    static int Carrots(const json& dump) { return dump["statics"]["scr_playerProfile.carrots"].get<int>(); }

    TempDir temp_;
};

// The tap on frame 72 comes after the load at frame 60. The video takes 5 s, or 150 frames, and so
// ends near frame 222: Escape on frame 240 closes a finished video, while on frame 120 it cuts one
// off after 48 frames, or 1.6 s.
TEST_F(HouseAdsRun, AVideoWatchedToItsEndPaysOnceAndOneClosedEarlyPaysNothing) {
    const json watched = Play(R"({"frame": 70, "call": {"target": "@Ads", "component": "scr_videoAdsManager",
                                   "method": "CheckForAvailableVideos"}},
                                 {"frame": 72, "tap": "@Canvas/videoBox"},
                                 {"frame": 240, "key": "Escape"})",
                              250);
    EXPECT_EQ(Carrots(watched), 25);
    EXPECT_EQ(watched["prefs"]["ppCarrots"], 25);
    EXPECT_TRUE(watched["ads"]["placard"].is_null());
    EXPECT_TRUE(watched["ads"]["banner"].get<bool>()) << "the banner has loaded and shows";
    EXPECT_FALSE(watched["objects"].dump().empty());
    // The 10 in this text belongs to the log line and is not the amount paid, which is checked
    // above as 25 carrots.
    bool logged = false;
    for (const auto& line : watched["log"])
        logged |= line.get<std::string>() == "[info] User rewarded with: 10 coins";
    EXPECT_TRUE(logged) << watched["log"].dump();

    const json skipped = Play(R"({"frame": 70, "call": {"target": "@Ads", "component": "scr_videoAdsManager",
                                   "method": "CheckForAvailableVideos"}},
                                 {"frame": 72, "tap": "@Canvas/videoBox"},
                                 {"frame": 120, "key": "Escape"})",
                              250);
    // This play reuses the data folder of the first one, yet the counter is expected at 0 and not
    // at the 25 reached before.
    EXPECT_EQ(Carrots(skipped), 0);
}

// Needs two launches. The first writes a dump on frame 90, while the card is up, to learn where
// its close control lies. The second repeats the same opening steps, so the card is in the same
// place, and touches that point.
TEST_F(HouseAdsRun, WhileAPlacardIsUpTheGameUnderneathHearsNothingUntilItsCloseControlIsPressed) {
    // Up: a tap on the decline button under the card does not reach it.
    const json up = Play(R"({"frame": 70, "tap": "@Canvas/GRP_rewardedAd"},
                            {"frame": 80, "tap": "@Canvas/btn_decline"},
                            {"frame": 90, "dump": ")" +
                             (temp_.path() / "up.json").string() + R"("})",
                         95);
    std::ifstream in(temp_.path() / "up.json");
    const json mid = json::parse(in);
    EXPECT_EQ(mid["ads"]["placard"], "reelVideo");
    // Asserted because the next line indexes the array.
    ASSERT_TRUE(mid["ads"]["closeAt"].is_array());
    const float x = mid["ads"]["closeAt"][0].get<float>(), y = mid["ads"]["closeAt"][1].get<float>();

    // Pressing the close control after the countdown completes the daily video; then the decline
    // button answers again and shows the interstitial.
    std::ostringstream steps;
    // A press takes a began and an ended touch with the same id. Frame 240 is 170 frames, about
    // 5.7 s, after the card was opened, which is past the 5 s of play. The stream writes six
    // significant digits, so 1234.5678 would become 1234.57, close enough to hit a button.
    steps << R"({"frame": 70, "tap": "@Canvas/GRP_rewardedAd"},
                {"frame": 80, "tap": "@Canvas/btn_decline"},
                {"frame": 240, "touch": {"id": 0, "phase": "began", "pos": [)"
          << x << ", " << y << R"(]}},
                {"frame": 241, "touch": {"id": 0, "phase": "ended", "pos": [)"
          << x << ", " << y << R"(]}},
                {"frame": 250, "tap": "@Canvas/btn_decline"})";
    const json after = Play(steps.str(), 260);
    EXPECT_EQ(Carrots(after), 25) << "the daily video paid";
    EXPECT_EQ(after["prefs"]["ppWatchedReelAdToday"], 1);
    EXPECT_EQ(after["ads"]["placard"], "interstitial") << "shown only once the reel placard was closed";
}

// The config is read from the game's own assets and written to a temporary folder with all four
// placements off, so the original stays untouched. The steps then ask for an interstitial and for
// a video, both well after the time at which ads would have loaded.
TEST_F(HouseAdsRun, AdsThatNeverLoadLeaveTheGameRunningWithOneLineAPlacement) {
    std::ifstream in(fs::path(QW_ASSETS) / "config" / "services.json");
    json services = json::parse(in);
    for (const char* placement : {"banner", "interstitial", "rewardedVideo", "reelVideo"})
        services["ads"][placement]["off"] = true;
    const fs::path assets = temp_.path() / "assets";
    fs::create_directories(assets / "config");
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "config" / "services.json") << services.dump();
    fs::copy_file(fs::path(QW_TEST_FIXTURES) / "ads" / "scenes" / "ads_showcase.json",
                  assets / "scenes" / "ads_showcase.json");
    const auto script = temp_.Write("script.json", R"({"steps": [{"frame": 100, "tap": "@Canvas/btn_decline"},
        {"frame": 110, "call": {"target": "@Ads", "component": "scr_videoAdsManager", "method": "ShowAd"}}]})");
    const auto dump = temp_.path() / "dump.json";
    const auto run = RunBinary("--headless --frames 150 --data-dir '" + (temp_.path() / "data").string() +
                               "' --assets '" + assets.string() + "' --scene ads_showcase --script '" +
                               script.string() + "' --dump '" + dump.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream dumped(dump);
    const json state = json::parse(dumped);
    EXPECT_TRUE(state["ads"]["placard"].is_null());
    EXPECT_FALSE(state["ads"]["banner"].get<bool>());
    int lines = 0;
    for (const auto& line : state["log"])
        lines += line.get<std::string>().find("house ads") != std::string::npos;
    // Four placements give one line each. The exact count also fails if the two attempts to show
    // an ad add lines of their own.
    EXPECT_EQ(lines, 4) << state["log"].dump();
}

// Changes a single value in a copy of the real config, so the refusal can be traced to it. The
// message has to name both the file and the key.
TEST_F(HouseAdsRun, AnAdsProviderTheGameDoesNotKnowIsAConfigError) {
    std::ifstream in(fs::path(QW_ASSETS) / "config" / "services.json");
    json services = json::parse(in);
    services["ads"]["provider"] = "elsewhere";
    fs::create_directories(temp_.path() / "assets" / "config");
    std::ofstream(temp_.path() / "assets" / "config" / "services.json") << services.dump();
    const auto run = RunBinary("--headless --frames 2 --data-dir '" + (temp_.path() / "data").string() +
                               "' --assets '" + (temp_.path() / "assets").string() + "' --scene sc_inGame");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("services.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ads.provider"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qw::test
