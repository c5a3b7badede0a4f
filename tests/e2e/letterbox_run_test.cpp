#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <memory>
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

// The market's carrot-pack page waits beside the view, in the left bar of a wide window: a tap there,
// on its hidden "get" button, buys nothing.
TEST(LetterboxedRun, TheHiddenPagesBesideTheViewTakeNoTaps) {
    TempDir dir;
    const std::string dump = (dir.path() / "dump.json").string();
    const auto script = dir.Write("touch.json", R"({"steps": [
        {"frame": 39, "dump": ")" + dump + R"("}]})");
    const std::string common = "--headless --data-dir '" + dir.path().string() +
                               "' --scene sc_inGame --seed 3 --window-size 1600x700 --script '";
    ASSERT_EQ(RunBinary(common + script.string() + "' --frames 40").status, 0);
    const json shown = json::parse(std::ifstream(dump));
    const json* get = FindObject(shown, "Canvas/GRP_market/GRP_store/pack_small/btn_get");
    ASSERT_NE(get, nullptr);
    const json& r = (*get)["screenRect"];
    ASSERT_TRUE(r.is_array());
    const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
    ASSERT_LT(x, (1600 - 700 * 0.5625f) / 2) << "the button lies in the bar";
    const json at = json::array({x, y});
    const json steps = {{"steps",
                         {{{"frame", 40}, {"touch", {{"id", 0}, {"phase", "began"}, {"pos", at}}}},
                          {{"frame", 41}, {"touch", {{"id", 0}, {"phase", "ended"}, {"pos", at}}}},
                          {{"frame", 90}, {"dump", dump}}}}};
    const auto tap = dir.Write("tap.json", steps.dump());
    ASSERT_EQ(RunBinary(common + tap.string() + "' --frames 91").status, 0);
    EXPECT_EQ(json::parse(std::ifstream(dump))["statics"]["scr_playerProfile.carrots"], 0);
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

// In a wide window the achievements screen sits in the view, and a recorded click on its controls
// where the dump says they are pages it and closes it.
TEST(LetterboxedRun, TheAchievementsScreenInAWideWindowAnswersWhereItIsDrawn) {
    TempDir dir;
    const std::string shown = (dir.path() / "shown.json").string();
    const std::string common = "--headless --data-dir '" + dir.path().string() +
                               "' --scene sc_menu --seed 3 --window-size 1600x700 --script '";
    const json open = {{"frame", 10},
                       {"call",
                        {{"target", "@Canvas/GRP_main/GRP_services"},
                         {"component", "scr_services"},
                         {"method", "ShowAchievements"}}}};
    const auto first =
        dir.Write("open.json", json{{"steps", {open, {{"frame", 12}, {"dump", shown}}}}}.dump());
    ASSERT_EQ(RunBinary(common + first.string() + "' --frames 13").status, 0);
    const json controls = json::parse(std::ifstream(shown))["gameServicesControls"];
    ASSERT_TRUE(controls.is_object());
    const float viewLeft = (1600 - 700 * 0.5625f) / 2, viewRight = 1600 - viewLeft;
    auto centre = [&](const char* name) {
        const json& r = controls[name];
        EXPECT_GE(r[0].get<float>(), viewLeft - 1) << name;
        EXPECT_LE(r[0].get<float>() + r[2].get<float>(), viewRight + 1) << name;
        return json::array(
            {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
    };
    auto pointer = [](int frame, const json& at, bool down) {
        return json{{"frame", frame}, {"pointer", {{"pos", at}, {"down", down}}}};
    };
    const std::string paged = (dir.path() / "paged.json").string();
    const std::string closed = (dir.path() / "closed.json").string();
    const json steps = {{"steps",
                         {open,
                          pointer(14, centre("next"), true),
                          pointer(17, centre("next"), false),
                          {{"frame", 19}, {"dump", paged}},
                          pointer(21, centre("close"), true),
                          pointer(22, centre("close"), false),
                          {{"frame", 24}, {"dump", closed}}}}};
    const auto clicks = dir.Write("clicks.json", steps.dump());
    ASSERT_EQ(RunBinary(common + clicks.string() + "' --frames 25").status, 0);
    EXPECT_EQ(json::parse(std::ifstream(paged))["gameServicesControls"]["page"], 2);
    EXPECT_EQ(json::parse(std::ifstream(closed))["gameServicesScreen"], "");
}

struct WindowCase {
    const char* name;
    int width, height;
    int resizedWidth = 0, resizedHeight = 0;  // a resize at frame 20, when set
    const char* scene = "sc_inGame";
    const char* steps = "";  // more script steps, each with a leading comma
    bool returning = false;  // a player back on the day they chose controls and took the bonus
};

// The menu's banner is up from about frame 60; the screenshot is taken at frame 90 there.
constexpr const char* kAchievementsAt70 =
    R"(, {"frame": 70, "call": {"target": "@Canvas/GRP_main/GRP_services", "component": "scr_services",
          "method": "ShowAchievements"}})";
constexpr const char* kVideoPlacardAt70 =
    R"(, {"frame": 70, "tap": "@Canvas/GRP_main/GRP_rewardedAd/btn_video"})";

class LetterboxedWindows : public ::testing::TestWithParam<WindowCase> {};

// Every window shape, also one changed while the scene is on: the bars hold nothing of the interface
// (the market's hidden pages wait beside the view at the start of a run; the menu's ad banner, the
// achievements screen and the video placard belong to the view too) and the world fills the whole
// view, to its edges.
TEST_P(LetterboxedWindows, TheBarsStayBlackAndTheWorldFillsTheView) {
    const WindowCase& c = GetParam();
    TempDir dir;
    const auto png = dir.path() / "frame.png";
    const bool menu = std::string(c.scene) == "sc_menu";
    const int shot = menu ? 90 : 40;
    std::string steps =
        R"({"frame": )" + std::to_string(shot) + R"(, "screenshot": ")" + png.string() + R"("})";
    if (c.resizedWidth > 0)
        steps += R"(, {"frame": 20, "windowSize": [)" + std::to_string(c.resizedWidth) + ", " +
                 std::to_string(c.resizedHeight) + "]}";
    steps += c.steps;
    const std::string dump = (dir.path() / "dump.json").string();
    const std::string common =
        "--headless --data-dir '" + dir.path().string() + "' --now 2026-05-01T10:00:00";
    if (c.returning) {
        const auto first = dir.Write("first.json", R"({"steps": [
            {"frame": 10, "tap": "@Canvas/controllerMenu/btn_touch"},
            {"frame": 40, "tap": "@Canvas/dailyBonusMenu/btn_claim"}]})");
        ASSERT_EQ(RunBinary(common + " --scene sc_menu --frames 60 --script '" + first.string() + "'").status,
                  0);
    }
    const auto script = dir.Write("script.json", R"({"steps": [)" + steps + "]}");
    const auto run =
        RunBinary(common + " --scene " + c.scene + " --seed 3 --frames " + std::to_string(shot + 2) +
                  " --window-size " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                  " --script '" + script.string() + "' --dump '" + dump + "'");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(png.c_str()),
                                                                          &SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    const int w = c.resizedWidth > 0 ? c.resizedWidth : c.width;
    const int h = c.resizedWidth > 0 ? c.resizedHeight : c.height;
    ASSERT_EQ(image->w, w);
    ASSERT_EQ(image->h, h);
    auto black = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return p[0] < 8 && p[1] < 8 && p[2] < 8;
    };
    // The run's 9:16 view, centred (rows from the top, as the picture has them).
    constexpr double kAspect = 0.5625;
    double vx = 0, vy = 0, vw = w, vh = h;
    if (static_cast<double>(w) / h > kAspect) {
        vw = h * kAspect;
        vx = (w - vw) / 2;
    } else {
        vh = w / kAspect;
        vy = (h - vh) / 2;
    }
    int lit = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const bool inBar = x < vx - 2 || x > vx + vw + 1 || y < vy - 2 || y > vy + vh + 1;
            if (inBar && !black(x, y)) ++lit;
        }
    EXPECT_EQ(lit, 0) << "pixels drawn in the bars";
    // Two pixels inside each edge of the view, the world shows, not the black behind it.
    int edge = 0, dark = 0;
    const int left = static_cast<int>(vx) + 2, right = static_cast<int>(vx + vw) - 3;
    const int top = static_cast<int>(vy) + 2, bottom = static_cast<int>(vy + vh) - 3;
    for (int y = top; y <= bottom; y += 2)
        for (int x : {left, right}) {
            ++edge;
            dark += black(x, y);
        }
    for (int x = left; x <= right; x += 2)
        for (int y : {top, bottom}) {
            ++edge;
            dark += black(x, y);
        }
    EXPECT_LT(dark, edge / 50) << dark << " of " << edge << " edge pixels of the view are black";

    // What the case opened is up, so the picture shows it.
    const json d = json::parse(std::ifstream(dump));
    if (menu) {
        EXPECT_EQ(d["ads"]["banner"], true);
    }
    if (std::string(c.steps) == kAchievementsAt70) {
        EXPECT_EQ(d["gameServicesScreen"], "achievements");
    }
    if (std::string(c.steps) == kVideoPlacardAt70) {
        EXPECT_FALSE(d["ads"]["placard"].is_null());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LetterboxedWindows,
    ::testing::Values(WindowCase{"Wide", 1600, 700}, WindowCase{"VeryWide", 2000, 500},
                      WindowCase{"Desktop", 1300, 1000}, WindowCase{"Tall", 540, 1400},
                      WindowCase{"Square", 800, 800}, WindowCase{"PhoneThenWide", 540, 960, 1600, 700},
                      WindowCase{"WideThenTall", 1600, 700, 540, 1400},
                      WindowCase{"TallThenDesktop", 540, 1400, 1300, 1000},
                      WindowCase{"MenuBannerWide", 1600, 700, 0, 0, "sc_menu"},
                      WindowCase{"MenuBannerTall", 540, 1400, 0, 0, "sc_menu"},
                      WindowCase{"AchievementsWide", 1600, 700, 0, 0, "sc_menu", kAchievementsAt70},
                      WindowCase{"AchievementsTall", 540, 1400, 0, 0, "sc_menu", kAchievementsAt70},
                      WindowCase{"AchievementsPhoneThenWide", 540, 960, 1600, 700, "sc_menu",
                                 kAchievementsAt70},
                      WindowCase{"PlacardWide", 1600, 700, 0, 0, "sc_menu", kVideoPlacardAt70, true},
                      WindowCase{"PlacardTall", 540, 1400, 0, 0, "sc_menu", kVideoPlacardAt70, true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw::test
