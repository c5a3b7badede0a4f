/*
 * Runs the game headless in a wide window and in its default one, then reads JSON state dumps to
 * see which part of the window the main camera fills. The wide case also scripts two touches, one
 * on a side bar and one inside the view, with a dump after each, so that the effect of each touch
 * shows in the time scale.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

// Returns the first object with exactly this path, or null. The pointer leads into the dump, so
// the dump must outlive it.
const json* FindObject(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// A wide desktop window: the run keeps its portrait view between black bars, and the interface
// (drawn and touched) sits inside that view, not across the whole window.
TEST(LetterboxedRun, AWideWindowPillarboxesTheRunAndItsInterface) {
    TempDir dir;
    const std::string before = (dir.path() / "before.json").string();
    const std::string after = (dir.path() / "after.json").string();
    // The pause button's centre in the window (origin bottom left): 62 px from the left edge if
    // the interface spanned the window, 451 px inside the 9:16 view.
    const auto script = dir.Write("touch.json", R"({"steps": [
        {"frame": 40, "touch": {"id": 0, "phase": "began", "pos": [62, 939]}},
        {"frame": 41, "touch": {"id": 0, "phase": "ended", "pos": [62, 939]}},
        {"frame": 45, "dump": ")" + before + R"("},
        {"frame": 50, "touch": {"id": 0, "phase": "began", "pos": [451, 939]}},
        {"frame": 51, "touch": {"id": 0, "phase": "ended", "pos": [451, 939]}},
        {"frame": 55, "dump": ")" + after + R"("}]})");
    // The 56 frames reach just past the last scripted step at frame 55, so both dumps get written.
    const auto run = RunBinary("--headless --data-dir '" + dir.path().string() +
                               "' --scene sc_inGame --seed 3 --frames 56 --window-size 1300x1000 --script '" +
                               script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const json a = json::parse(std::ifstream(before));
    const json* cam = FindObject(a, "Main Camera");
    ASSERT_NE(cam, nullptr);
    const json& rect = (*cam)["components"]["Camera"]["rect"];
    // The window is 1300/1000 = 1.3 wide for a height of 1 and the view 9/16 = 0.5625, so the view
    // takes about 0.433 of the width. The rest, about 0.567, splits into two bars of 0.284, or 369
    // px each: x = 62 falls on the left bar, x = 451 in the view.
    const float inset = 1 - 0.5625f / 1.3f;
    EXPECT_NEAR(rect[0].get<float>(), inset / 2, 1e-5);
    EXPECT_NEAR(rect[1].get<float>(), 0, 1e-5);
    EXPECT_NEAR(rect[2].get<float>(), 1 - inset, 1e-5);
    EXPECT_NEAR(rect[3].get<float>(), 1, 1e-5);
    EXPECT_NE(FindObject(a, "BackgroundCam"), nullptr) << "the bars are drawn by their own camera";
    // This dump is from frame 45, after the first touch ended and before the second began.
    EXPECT_EQ(a["timeScale"], 1.0) << "a touch on the black bar presses nothing";

    const json b = json::parse(std::ifstream(after));
    EXPECT_EQ(b["timeScale"], 0.0) << "the pause button is where the view shows it";
}

TEST(LetterboxedRun, APortraitWindowOfTheRightShapeKeepsTheWholeScreen) {
    TempDir dir;
    const std::string dump = (dir.path() / "dump.json").string();
    const auto run = RunBinary("--headless --data-dir '" + dir.path().string() +
                               "' --scene sc_inGame --seed 3 --frames 5 --dump '" + dump + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const json d = json::parse(std::ifstream(dump));
    const json* cam = FindObject(d, "Main Camera");
    ASSERT_NE(cam, nullptr);
    // An exact match works here because the JSON library compares whole and floating numbers by
    // value.
    EXPECT_EQ((*cam)["components"]["Camera"]["rect"], json::array({0, 0, 1, 1}));
    EXPECT_EQ(FindObject(d, "BackgroundCam"), nullptr);
}

}  // namespace
}  // namespace qw::test
