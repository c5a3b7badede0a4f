/*
 * Plays fixture scenes in the built binary to check sign-in, the analytics log and the game
 * services screen. MakeAssets comes first: it builds an assets folder from the fixture scenes and
 * an edited copy of the game's services.json. Run then launches the game with a JSON script whose
 * dump steps write state files at chosen frames, and Dump and AnalyticsLines read the results
 * back. The data folder lasts for a whole test, so a second launch adds to the same analytics log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The logo fixture signs in and starts analytics, then hands over to the menu fixture.
class ServicesRun : public ::testing::Test {
  protected:
    // The fixture scenes with the game's configuration, changed by `edit`.
    void MakeAssets(const std::function<void(json&)>& edit) {
        // Also creates assets_ itself, which the copy below needs as a parent. Call this once in a
        // test: fs::copy without an overwrite option fails on files that already exist.
        fs::create_directories(assets_ / "config");
        fs::copy(fs::path(QW_TEST_FIXTURES) / "services" / "scenes", assets_ / "scenes");
        std::ifstream in(fs::path(QW_ASSETS) / "config" / "services.json");
        json config = json::parse(in);
        edit(config);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game reads it.
        std::ofstream(assets_ / "config" / "services.json") << config.dump(1);
    }
    BinaryRun Run(const std::string& script, int frames) {
        const fs::path scriptFile = temp_.Write("script.json", script);
        return RunBinary("--headless --data-dir '" + data_.string() + "' --assets '" + assets_.string() +
                         "' --scene sc_servicesLogo --frames " + std::to_string(frames) + " --script '" +
                         scriptFile.string() + "' --report");
    }
    json Dump(const char* name) {
        std::ifstream in(temp_.path() / name);
        return json::parse(in);
    }
    // With no log file the list is empty; a blank or broken line makes parse throw.
    std::vector<json> AnalyticsLines() {
        std::vector<json> lines;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    std::string At(const char* name) { return (temp_.path() / name).string(); }

    TempDir temp_;
    // Both paths are built from temp_, which must stay declared first.
    const fs::path assets_ = temp_.path() / "assets";
    const fs::path data_ = temp_.path() / "data";
};

TEST_F(ServicesRun, SignsInRecordsAnalyticsAndTheScreensAreModal) {
    MakeAssets([](json&) {});
    // nlohmann reads a brace list as an object when each element is a pair starting with a string,
    // and as an array otherwise. So a step becomes an object and the list of steps an array.
    const json script = {
        {"steps",
         {{{"frame", 3},
           {"call",
            {{"target", "#scr_btnLoadScene"}, {"component", "scr_btnLoadScene"}, {"method", "GoToScene"}}}},
          {{"frame", 8}, {"tap", "@Canvas/services/btn_achievements"}},
          // The service button lies under the panel: the tap must not sign out.
          {{"frame", 12}, {"tap", "@Canvas/services/btn_service"}},
          {{"frame", 15}, {"dump", At("open.json")}},
          {{"frame", 16}, {"key", "Escape"}},
          {{"frame", 18}, {"dump", At("closed.json")}},
          {{"frame", 19}, {"tap", "@Canvas/services/btn_service"}},
          {{"frame", 22}, {"dump", At("out.json")}}}}};
    const BinaryRun run = Run(script.dump(), 25);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[info] Login Sucess"), std::string::npos);

    // The same button is tapped at frames 12 and 19. The service is still connected at 15 and 18
    // but not at 22, so the panel held off the first tap and the second reached the button.
    const json open = Dump("open.json"), closed = Dump("closed.json"), out = Dump("out.json");
    EXPECT_EQ(open["gameServicesScreen"], "achievements");
    EXPECT_EQ(open["statics"]["scr_services.gameServiceConnected"], true);
    EXPECT_EQ(closed["gameServicesScreen"], "");
    EXPECT_EQ(closed["statics"]["scr_services.gameServiceConnected"], true);
    EXPECT_EQ(out["statics"]["scr_services.gameServiceConnected"], false);

    std::vector<std::string> calls;
    for (const json& line : AnalyticsLines()) calls.push_back(line["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"checkAndFixDependencies", "setAnalyticsCollectionEnabled",
                                               "setUserProperty", "setUserId", "setSessionTimeoutDuration",
                                               "logEvent"}));

    // A second launch adds its lines after the first one's.
    ASSERT_EQ(Run(R"({"steps": []})", 3).status, 0);
    // Six calls from each launch: 6 + 6 = 12. A log emptied at the start of the second would hold
    // 6.
    EXPECT_EQ(AnalyticsLines().size(), 12u);
}

// Clicks as a mouse gives them, held over frames: the page buttons turn the pages, the X closes.
TEST_F(ServicesRun, TheAchievementsScreenAnswersClicksHeldOverFrames) {
    MakeAssets([](json&) {});
    const json open = {
        {"frame", 3},
        {"call",
         {{"target", "#scr_btnLoadScene"}, {"component", "scr_btnLoadScene"}, {"method", "GoToScene"}}}};
    const json show = {{"frame", 8}, {"tap", "@Canvas/services/btn_achievements"}};
    // A first launch only to learn where the controls lie; the second repeats the same opening
    // steps and clicks at those places.
    ASSERT_EQ(
        Run(json{{"steps", {open, show, {{"frame", 10}, {"dump", At("shown.json")}}}}}.dump(), 12).status, 0);
    const json controls = Dump("shown.json")["gameServicesControls"];
    ASSERT_TRUE(controls.is_object()) << "the screen is up and shows its controls";
    EXPECT_EQ(controls["page"], 1);
    // With a single page, next would have nowhere to go and the check for page 2 could not hold.
    ASSERT_GE(controls["pages"].get<int>(), 2);
    // A control is stored as x, y, width, height: [100, 200, 40, 20] would give the point (120,
    // 210).
    auto centre = [&](const char* name) {
        const json& r = controls[name];
        return json::array(
            {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
    };
    // Without a value, down is left out of the step, so the pointer moves while the button stays
    // as it was.
    auto pointer = [](int frame, const json& at, std::optional<bool> down) {
        json p = {{"pos", at}};
        if (down) p["down"] = *down;
        return json{{"frame", frame}, {"pointer", p}};
    };
    const json script = {{"steps",
                          {open,
                           show,
                           // Held four frames, about 130 ms.
                           pointer(12, centre("next"), true),
                           pointer(16, centre("next"), false),
                           {{"frame", 18}, {"dump", At("paged.json")}},
                           // Held nine frames, moving on the button.
                           pointer(20, centre("previous"), true),
                           pointer(24, centre("previous"), std::nullopt),
                           pointer(29, centre("previous"), false),
                           {{"frame", 31}, {"dump", At("back.json")}},
                           pointer(33, centre("close"), true),
                           pointer(34, centre("close"), false),
                           {{"frame", 37}, {"dump", At("closed.json")}}}}};
    const BinaryRun run = Run(script.dump(), 40);
    ASSERT_EQ(run.status, 0) << run.output;
    // Exactly 2: four frames of holding turn one page, not one per frame.
    EXPECT_EQ(Dump("paged.json")["gameServicesControls"]["page"], 2);
    EXPECT_EQ(Dump("back.json")["gameServicesControls"]["page"], 1);
    const json closed = Dump("closed.json");
    EXPECT_EQ(closed["gameServicesScreen"], "");
    EXPECT_TRUE(closed["gameServicesControls"].is_null());
}

TEST_F(ServicesRun, FailedSignInAndMissingAnalyticsLeaveTheGamePlaying) {
    MakeAssets([](json& config) {
        config["local"]["signInFails"] = true;
        config["analytics"]["local"]["dependencyStatus"] = "UnavailableMissing";
    });
    const json script = {{"steps", {{{"frame", 10}, {"dump", At("state.json")}}}}};
    const BinaryRun run = Run(script.dump(), 30);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[info] Login failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[error] Could not resolve all analytics dependencies: UnavailableMissing"),
              std::string::npos)
        << run.output;
    // Both failures are reported, yet the run plays out its 30 frames.
    EXPECT_EQ(LastJsonLine(run.output)["frames"], 30);
    const json state = Dump("state.json");
    EXPECT_EQ(state["statics"]["scr_services.gameServiceConnected"], false);
    EXPECT_EQ(state["statics"]["scr_tally.tallyInitialized"], false);
    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);  // the check, and nothing configured
    EXPECT_EQ(lines[0]["result"], "UnavailableMissing");
}

}  // namespace
}  // namespace qw::test
