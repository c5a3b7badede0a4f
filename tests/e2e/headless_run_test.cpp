/*
 * Drives the game binary through its command line without a window and checks what comes back:
 * exit status, printed text, the JSON report line, state dumps and screenshots. The tests build
 * their arguments from a shared fixture, which supplies the headless switch and a temporary data
 * folder, and then read the files the run left behind. Small probe scenes from the test fixtures
 * give exact values to expect for timers, physics and scripted input. The exit status is asserted
 * before a report or dump is parsed, so a failed launch shows its own output instead of a parse
 * error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// GoogleTest builds a new fixture object for each test, so tests do not share a folder. Launches
// within one test do share the data folder that Common() passes.
class HeadlessRun : public ::testing::Test {
  protected:
    std::string Fixture(const char* name) const { return std::string(QW_TEST_FIXTURES) + "/" + name; }
    std::string Common() const { return "--headless --data-dir '" + temp_.path().string() + "' "; }
    std::string Write(const char* name, const std::string& text) const {
        return temp_.Write(name, text).string();
    }

    TempDir temp_;
    // Must stay below temp_: members are initialised in the order of declaration, and this
    // reference is bound to the path held by temp_.
    const fs::path& dir_ = temp_.path();
};

TEST_F(HeadlessRun, ReportLineCarriesEveryKey) {
    const auto run =
        RunBinary(Common() + "--assets '" + Fixture("host") + "' --scene host_probe --frames 300 --report");
    ASSERT_EQ(run.status, 0) << run.output;
    const json r = LastJsonLine(run.output);
    for (const char* key :
         {"frames", "scene", "mode", "score", "highScore", "speedLvl", "carrots", "landings", "falls",
          "continues", "update_us_mean", "update_us_max", "update_us_p99", "allocs_per_frame",
          "frame_ms_mean", "frame_ms_sd", "frame_ms_max", "frame_ms_switch"})
        EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_EQ(r["frames"], 300);
    EXPECT_EQ(r["scene"], "host_probe");
    EXPECT_EQ(r["allocs_per_frame"], 0.0) << "the probe scene is quiet after its first seconds";
    EXPECT_GE(r["update_us_p99"].get<double>(), 0.0);
    // The 1 % of slack lets the percentile come out slightly above the maximum: with a maximum of
    // 200, a value of 202 still passes.
    EXPECT_LE(r["update_us_p99"].get<double>(), r["update_us_max"].get<double>() * 1.01);
    EXPECT_EQ(r["frame_ms_max"], 0.0) << "headless frames have no wall-clock intervals";
    EXPECT_EQ(r["frame_ms_switch"], 0.0);
}

TEST_F(HeadlessRun, DumpHoldsTheDocumentedState) {
    const auto dump = (dir_ / "state.json").string();
    const auto run = RunBinary(Common() + "--assets '" + Fixture("host") +
                               "' --scene host_probe --frames 90 --dump '" + dump + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const json d = json::parse(in);
    for (const char* key :
         {"frame", "time", "timeScale", "masterVolume", "statics", "objects", "prefs", "log"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["frame"], 90);
    // 90 frames make 3.0 s, so one headless frame advances the game by 1/30 s whatever the real
    // time spent on it.
    EXPECT_NEAR(d["time"].get<double>(), 3.0, 1e-9);

    // Finds an object by its full path. An unknown path records a failure and yields a static
    // fallback, because the returned reference has to outlive the call.
    auto object = [&](const char* path) -> const json& {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        static const json none = {{"components", {{"HostProbe", json::object()}}},
                                  {"position", json::array()}};
        return none;
    };
    // Returns a copy of the field, as a plain auto return type drops the reference.
    auto probe = [&](const char* path, const char* field) {
        return object(path)["components"]["HostProbe"][field];
    };

    // 3 s of game time: the 1.5 s call ran once, the 0.5 s routine finished its three steps.
    EXPECT_EQ(probe("Clock", "delayedCalls"), 1);
    EXPECT_EQ(probe("Clock", "routineTicks"), 3);
    EXPECT_EQ(object("Spark")["position"], json::array({2.0, 3.0, 0.0}));
    EXPECT_EQ(probe("Spark", "delayedCalls"), 1);

    // The falling body passed the gate (one trigger each side) and rests on the layer-8 platform;
    // the one on layer 12 fell through it without a contact.
    EXPECT_EQ(probe("Gate", "triggers"), 1);
    // A crossing is counted on both bodies, and so is a contact: Gate and Lander have one trigger
    // each, Lander and Platform one contact each.
    EXPECT_EQ(probe("Lander", "triggers"), 1);
    EXPECT_EQ(probe("Lander", "contacts"), 1);
    EXPECT_EQ(probe("Platform", "contacts"), 1);
    EXPECT_NEAR(object("Lander")["position"][1].get<double>(), 1.0, 0.1);
    EXPECT_EQ(probe("Riser", "contacts"), 0);
    // A body held by the platform would have stopped near height 1 as the Lander did; below -5 it
    // has clearly gone on falling.
    EXPECT_LT(object("Riser")["position"][1].get<double>(), -5.0);
}

// The steps depend on each other: the label is set on frame 2, and the call on frame 3 prints it.
// Five frames last about 0.17 s, so the printed line comes from the scripted call and not from the
// probe's own 1.5 s timer. The dump on frame 4 still falls inside the run.
TEST_F(HeadlessRun, ScriptSetsAndDumpsMidRun) {
    const auto mid = (dir_ / "mid.json").string();
    const auto script = Write("s.json", R"({"steps": [
        {"frame": 2, "set": {"target": "@Clock", "component": "HostProbe", "field": "label", "value": "renamed"}},
        {"frame": 3, "call": {"target": "#HostProbe", "component": "HostProbe", "method": "Delayed"}},
        {"frame": 4, "dump": ")" + mid + R"("}]})");
    const auto run = RunBinary(Common() + "--assets '" + Fixture("host") +
                               "' --scene host_probe --frames 5 --script '" + script + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("probe renamed: delayed call"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(mid));
}

// Status 2 is expected for faults in the arguments or the script, and 3 for a scene that is
// missing or does not load. The case arguments go after the common ones, which is what leaves a
// lone --frames at the end of the line without its value. EXPECT keeps the loop going, so one run
// of the test reports all the failing cases.
TEST_F(HeadlessRun, BadInputFailsWithItsStatusAndNamesTheFault) {
    const std::string badStep = Write("bad.json", R"({"steps": [{"frame": 1, "jump": true}]})");
    const std::string malformed = Write("broken.json", "{\"steps\": [");
    struct Case {
        const char* what;
        std::string args;
        int status;
        const char* mentions;
    } cases[] = {
        {"unknown argument", "--flap", 2, "--flap"},
        {"missing value", "--frames", 2, "--frames"},
        {"bad number", "--frames ten", 2, "--frames"},
        {"bad clock", "--now yesterday", 2, "--now"},
        {"bad script step", "--script '" + badStep + "'", 2, "step 0: unknown action"},
        {"malformed script", "--script '" + malformed + "'", 2, "broken.json"},
        {"missing script", "--script '" + (dir_ / "none.json").string() + "'", 2, "none.json"},
        {"missing scene", "--scene nowhere", 3, "nowhere"},
        {"broken scene", "--assets '" + Fixture("broken") + "' --scene unknown_field", 3,
         "unknown_field.json: object \"Clock\": field \"HostProbe.lable\": unknown field"},
    };
    for (const auto& c : cases) {
        const auto run = RunBinary(Common() + c.args);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.what << "\n" << run.output;
    }
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HeadlessRun, ShowcaseScreenshotsRepeatByteForByte) {
    const auto a = dir_ / "a.png";
    const auto b = dir_ / "b.png";
    const std::string scene =
        "--assets '" + Fixture("effects") + "' --scene media_showcase --seed 7 --frames 12 ";
    // Both launches use the same seed and take the picture at frame 10 of 12, differing just in
    // the file they write. The second also starts with the data folder the first one used.
    for (const auto& shot : {a, b}) {
        const auto run = RunBinary(Common() + scene + "--screenshot '" + shot.string() + "' --at 10");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const std::string first = ReadBytes(a);
    // The size check comes first so that two missing or near-empty files cannot pass as equal.
    ASSERT_GT(first.size(), 1000u);
    // A PNG starts with one non-ASCII byte, followed by these three letters.
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_TRUE(first == ReadBytes(b));
}

// The tap comes on frame 3 and the state is taken on frame 6, which leaves time for a wrongly
// repeated flip to show: two flips would cancel out and isOn would read as it did before the tap.
TEST_F(HeadlessRun, ScriptedTapFlipsAToggleOnce) {
    const auto dump = (dir_ / "tap.json").string();
    const auto script = Write("tap.json", R"({"steps": [{"frame": 3, "tap": "@Canvas/Pause"},
        {"frame": 6, "dump": ")" + dump + R"("}]})");
    const auto run = RunBinary(Common() + "--assets '" + Fixture("effects") +
                               "' --scene media_showcase --frames 8 --script '" + script + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const json d = json::parse(in);
    // Without this flag the test would pass with nothing checked if no object had the path.
    bool found = false;
    for (const auto& o : d["objects"]) {
        if (o["path"] != "Canvas/Pause") continue;
        found = true;
        EXPECT_EQ(o["components"]["Toggle"]["isOn"], true) << o.dump();
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace qw::test
