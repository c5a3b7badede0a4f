// Whole launches in another language: --language picks it, an unknown code is refused, and a
// pseudo-language climb through the logo, the menu, the market, a run and the continue dialog
// draws no text the catalogue does not know.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

TEST(LanguageRun, AnUnknownLanguageIsRefusedNamingTheChoices) {
    TempDir temp;
    const BinaryRun run =
        RunBinary("--headless --frames 2 --data-dir '" + temp.path().string() + "' --language xx");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--language: no catalogue for \"xx\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("pt-BR"), std::string::npos) << run.output;
}

TEST(LanguageRun, EveryScreenOfThePseudoLanguageIsTranslated) {
    TempDir temp;
    // Each screenshot draws a frame, and every text drawn goes through the catalogue.
    std::string shots;
    for (int frame : {100, 160, 200, 260, 330, 420, 600, 900, 1300, 1700, 2100, 2500, 2900, 3300}) {
        const std::string at = std::to_string(frame);
        shots.append(" --screenshot ").append(temp.path().string()).append("/f").append(at);
        shots.append(".png --at ").append(at);
    }
    std::string args =
        "--headless --scene sc_logo --frames 3400 --seed 8 --autoplay --autoplay-continue pay ";
    args.append("--autoplay-market buy --now 2026-05-01T10:00:00 --language pseudo --data-dir ");
    args.append(temp.path().string()).append("/data").append(shots);
    const BinaryRun run = RunBinary(args);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("untranslated text"), std::string::npos) << run.output;
}

TEST(LanguageRun, TheMenuSettingsAndAchievementsScreensOfThePseudoLanguageAreTranslated) {
    TempDir temp;
    const std::string shot = (temp.path() / "shot.png").string();
    const std::string script = R"({"steps": [
        {"frame": 10, "tap": "@Canvas/controllerMenu/btn_touch"},
        {"frame": 30, "tap": "@Canvas/dailyBonusMenu/btn_claim"},
        {"frame": 160, "screenshot": ")" +
                               shot + R"("},
        {"frame": 162, "tap": "@Canvas/btn_settings"},
        {"frame": 166, "screenshot": ")" +
                               shot + R"("},
        {"frame": 167, "key": "Escape"},
        {"frame": 170, "tap": "@Canvas/GRP_main/GRP_services/btn_service"},
        {"frame": 200, "tap": "@Canvas/GRP_main/GRP_services/btn_achievements"},
        {"frame": 210, "screenshot": ")" +
                               shot + R"("}]})";
    std::string args = "--headless --scene sc_menu --frames 220 --seed 2 --now 2026-05-01T10:00:00 ";
    args.append("--language pseudo --data-dir ").append(temp.path().string()).append("/data --script ");
    args.append(temp.Write("script.json", script).string());
    const BinaryRun run = RunBinary(args);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("quarnwick:"), std::string::npos) << run.output;  // every step found its widget
    EXPECT_EQ(run.output.find("untranslated text"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qw::test
