// The settings screen in a whole launch: its last row is the ghost switch, and turning it there
// turns the menu's switch too, under the one key both share.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const nlohmann::json* Component(const nlohmann::json& dump, const std::string& path, const char* type) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
}

TEST(SettingsRun, TheGhostRowTurnsTheMenuSwitchAndIsStored) {
    TempDir temp;
    // Up from the first row comes round to the last: the ghost switch.
    const std::string script = R"({"steps": [
        {"frame": 10, "tap": "@Canvas/controllerMenu/btn_touch"},
        {"frame": 30, "tap": "@Canvas/dailyBonusMenu/btn_claim"},
        {"frame": 160, "tap": "@Canvas/btn_settings"},
        {"frame": 164, "key": "UpArrow"},
        {"frame": 166, "key": "Return"},
        {"frame": 170, "key": "Escape"}]})";
    const auto dump = temp.path() / "menu.json";
    std::string args =
        "--headless --scene sc_menu --frames 180 --seed 2 --now 2026-05-01T10:00:00 --data-dir ";
    args.append(temp.path().string()).append("/data --dump ").append(dump.string()).append(" --script ");
    args.append(temp.Write("script.json", script).string());
    const BinaryRun run = RunBinary(args);
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json d = ReadJson(dump);
    EXPECT_EQ(d["prefs"]["ppGhostShown"], 0);
    const nlohmann::json* toggle = Component(d, "Canvas/tgl_ghost", "Toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ((*toggle)["isOn"], false) << "the menu's switch still shows the ghost on";
}

}  // namespace
}  // namespace qw::test
