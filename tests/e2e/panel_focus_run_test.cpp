// Every modal panel and screen of the game, played by keys alone in a whole launch: while it is
// up, Down moves the focus only among its own widgets (or, for the screens drawn over everything,
// not at all beneath them); Escape closes it as a player expects, or leaves it where a reflex must
// not end the run; and the focus then returns to where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

// The menu's first launch: the controls chosen and the day's bonus claimed.
constexpr const char* kFirstLaunch = R"({"steps": [
    {"frame": 10, "tap": "@Canvas/controllerMenu/btn_touch"},
    {"frame": 30, "tap": "@Canvas/dailyBonusMenu/btn_claim"}]})";
// A run that climbs with the bot, then loses its hop and falls to the continue dialog (by 1200).
constexpr const char* kFall =
    R"({"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}},)";

struct PanelCase {
    const char* name;
    const char* launch;       // arguments of the launch
    bool firstLaunchFirst;    // a first launch of the menu comes before it
    int at;                   // the frame it opens (or, open already, the frame the keys start)
    const char* steps;        // script steps before and at that frame, each ending in a comma
    bool focusBefore;         // a Down before it opens gives the screen beneath a focus
    const char* holds;        // where the focus stays while it is up; "" where it was before
    bool keysKept;            // a screen drawn over everything keeps the keys: Down moves nothing
    int escapes;              // Escapes pressed after the walk
    const char* shownAfter;   // an object showing afterwards ("" none)
    const char* hiddenAfter;  // an object gone afterwards ("" none)
    const char* focusAfter;   // the focus afterwards is under this; null: back where it was before
    const char* field;        // a dump field the screen shows itself in ("" none)
    const char* fieldWhileUp;
    const char* fieldAfter;
};

constexpr const char* kMenu = "--scene sc_menu --seed 2";
constexpr const char* kRun = "--scene sc_inGame --seed 3";
constexpr const char* kFallingRun = "--scene sc_inGame --seed 2 --autoplay";

const PanelCase kCases[] = {
    {"controls", kMenu, true, 60,
     R"({"frame": 60, "call": {"target": "@Canvas/GRP_main/btn_controls", "component": "Button", "method": "Click"}},)",
     true, "Canvas/controllerMenu", false, 1, "Canvas/GRP_main", "Canvas/controllerMenu", nullptr, "", "",
     ""},
    {"daily bonus", kMenu, false, 40, R"({"frame": 10, "tap": "@Canvas/controllerMenu/btn_touch"},)", false,
     "Canvas/dailyBonusMenu", false, 1, "Canvas/GRP_main", "Canvas/dailyBonusMenu", nullptr, "", "", ""},
    {"settings", kMenu, true, 60,
     R"({"frame": 60, "call": {"target": "@Canvas/btn_settings", "component": "Button", "method": "Click"}},)",
     true, "", true, 1, "Canvas/GRP_main", "", nullptr, "", "", ""},
    {"achievements screen", kMenu, true, 90,
     R"({"frame": 40, "tap": "@Canvas/GRP_main/GRP_services/btn_service"},
        {"frame": 90, "tap": "@Canvas/GRP_main/GRP_services/btn_achievements"},)",
     true, "", true, 1, "Canvas/GRP_main", "", nullptr, "gameServicesScreen", "achievements", ""},
    {"market", kRun, false, 30, "", false, "Canvas/GRP_market", false, 1, "", "Canvas/GRP_market", nullptr,
     "", "", ""},
    {"not enough carrots", kRun, false, 40,
     R"({"frame": 1, "set": {"static": "scr_playerProfile.carrots", "value": 0}},
        {"frame": 40, "call": {"target": "@Canvas/GRP_market/GRP_items/item_superChicken/btn_buy/lbl_notEnough", "component": "Button", "method": "Click"}},)",
     true, "Canvas/GRP_market/GRP_notEnoughCarrots", false, 1, "Canvas/GRP_market",
     "Canvas/GRP_market/GRP_notEnoughCarrots", nullptr, "", "", ""},
    {"pause", kRun, false, 100,
     R"({"frame": 40, "tap": "@Canvas/GRP_market/btn_start"}, {"frame": 100, "key": "Escape"},)", true,
     "Canvas/GRP_pause", false, 1, "", "Canvas/GRP_pause", nullptr, "", "", ""},
    // Escape is no answer to the continue dialog: a reflex to pause must not end the run.
    {"continue dialog", kFallingRun, false, 1250, kFall, false, "Canvas/GRP_continue", false, 1,
     "Canvas/GRP_continue", "", "Canvas/GRP_continue", "", "", ""},
    {"carrot shop", kFallingRun, false, 1250,
     R"({"frame": 880, "set": {"static": "scr_playerProfile.carrots", "value": 0}},
        {"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}},
        {"frame": 1250, "call": {"target": "@Canvas/GRP_continue/dialogBox/btn_yes", "component": "Button", "method": "Click"}},)",
     true, "Canvas/GRP_continue/carrotShop", false, 1, "Canvas/GRP_continue/dialogBox",
     "Canvas/GRP_continue/carrotShop", nullptr, "", "", ""},
    // Declining shows the interstitial over the rating prompt: the focus goes to the prompt, the
    // placard keeps the keys, and its Escape closes it alone.
    {"ad placard", kFallingRun, false, 1250,
     R"({"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}},
        {"frame": 1200, "set": {"static": "scr_playerProfile.ratingSteps", "value": 0}},
        {"frame": 1250, "call": {"target": "@Canvas/GRP_continue/dialogBox/btn_no", "component": "Button", "method": "Click"}},)",
     true, "Canvas/GRP_rateMe", true, 1, "Canvas/GRP_rateMe", "", "Canvas/GRP_rateMe", "ads", "interstitial",
     ""},
    {"rate prompt", kFallingRun, false, 1250,
     R"({"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}},
        {"frame": 1200, "set": {"static": "scr_playerProfile.ratingSteps", "value": 0}},
        {"frame": 1250, "call": {"target": "@Canvas/GRP_continue/dialogBox/btn_no", "component": "Button", "method": "Click"}},
        {"frame": 1252, "key": "Escape"},)",
     true, "Canvas/GRP_rateMe", false, 1, "Canvas/GRP_gameOver", "Canvas/GRP_rateMe", "Canvas/GRP_gameOver",
     "", "", ""},
};

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

bool Showing(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o["activeInHierarchy"].get<bool>();
    return false;
}

// The focused widget's path, "" for none.
std::string FocusOf(const json& dump) {
    if (!dump.contains("focus") || dump["focus"]["widget"].is_null()) return "";
    return dump["focus"]["widget"].get<std::string>();
}

std::string FieldOf(const json& dump, const std::string& field) {
    if (field == "ads")
        return dump["ads"]["placard"].is_null() ? "" : dump["ads"]["placard"].get<std::string>();
    return dump[field].get<std::string>();
}

class PanelFocusRun : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelFocusRun, KeysStayInTheTopmostPanelAndEscapeClosesIt) {
    const PanelCase& c = GetParam();
    const TempDir dir;
    const std::string data =
        "--headless --now 2026-05-01T10:00:00 --data-dir '" + (dir.path() / "data").string() + "' ";
    if (c.firstLaunchFirst) {
        const BinaryRun first = RunBinary(data + "--scene sc_menu --frames 60 --script '" +
                                          dir.Write("first.json", kFirstLaunch).string() + "'");
        ASSERT_EQ(first.status, 0) << first.output;
    }
    auto dumpAt = [&](int frame, const char* name) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "dump": ")" + (dir.path() / name).string() +
               R"("},)";
    };
    std::string steps = c.steps;
    if (c.focusBefore) steps += R"({"frame": )" + std::to_string(c.at - 10) + R"(, "key": "DownArrow"},)";
    steps += dumpAt(c.at - 8, "before.json");
    for (int i = 0; i < 3; ++i) {
        steps += R"({"frame": )" + std::to_string(c.at + 4 + 2 * i) + R"(, "key": "DownArrow"},)";
        steps += dumpAt(c.at + 5 + 2 * i, ("up" + std::to_string(i) + ".json").c_str());
    }
    for (int i = 0; i < c.escapes; ++i)
        steps += R"({"frame": )" + std::to_string(c.at + 12 + 4 * i) + R"(, "key": "Escape"},)";
    const int after = c.at + 120;  // the daily bonus goes 3 s after its claim
    steps += dumpAt(after, "after.json");
    // Once the screens drawn over everything are gone, the keys move the focus beneath again.
    steps += R"({"frame": )" + std::to_string(after + 2) + R"(, "key": "DownArrow"},)";
    steps += dumpAt(after + 4, "later.json");
    steps.pop_back();
    const int frames = after + 10;
    const BinaryRun run =
        RunBinary(data + c.launch + " --frames " + std::to_string(frames) + " --report --script '" +
                  dir.Write("script.json", R"({"steps": [)" + steps + "]}").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(LastJsonLine(run.output)["frames"], frames) << "Escape quit the game";

    const json before = Read(dir.path() / "before.json");
    const std::string was = FocusOf(before);
    EXPECT_EQ(!was.empty(), c.focusBefore) << was;
    std::string first;
    for (int i = 0; i < 3; ++i) {
        const json up = Read(dir.path() / ("up" + std::to_string(i) + ".json"));
        const std::string focus = FocusOf(up);
        if (i == 0) first = focus;
        if (*c.holds) {
            EXPECT_TRUE(focus.starts_with(std::string(c.holds) + "/"))
                << "Down " << i << " reached " << focus;
        } else {
            EXPECT_EQ(focus, was) << "Down " << i << " moved the focus beneath the screen";
        }
        if (c.keysKept) {
            EXPECT_EQ(focus, first) << "Down " << i << " went through the screen";
        }
        if (*c.field) {
            EXPECT_EQ(FieldOf(up, c.field), c.fieldWhileUp);
        }
    }
    const json afterDump = Read(dir.path() / "after.json");
    if (*c.shownAfter) {
        EXPECT_TRUE(Showing(afterDump, c.shownAfter)) << c.shownAfter;
    }
    if (*c.hiddenAfter) {
        EXPECT_FALSE(Showing(afterDump, c.hiddenAfter)) << c.hiddenAfter;
    }
    if (*c.field) {
        EXPECT_EQ(FieldOf(afterDump, c.field), c.fieldAfter);
    }
    if (c.focusAfter) {
        EXPECT_TRUE(FocusOf(afterDump).starts_with(std::string(c.focusAfter) + "/")) << FocusOf(afterDump);
    } else {
        EXPECT_EQ(FocusOf(afterDump), was) << "the focus did not come back";
        if (c.keysKept) {
            EXPECT_NE(FocusOf(Read(dir.path() / "later.json")), was) << "the keys never came back";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelFocusRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return ParamName(info.param.name); });

}  // namespace
}  // namespace qw::test
