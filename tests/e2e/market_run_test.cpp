// The market from outside: the built game buys with a scripted balance and the rides it sells
// last longer in play.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

// Skips objects that have the path but lack the component, and returns null when nothing has both.
// The pointer leads into the dump, so the dump must outlive it.
const json* Component(const json& dump, const std::string& path, const char* type) {
    for (const json& o : dump["objects"])
        if (o["path"] == path && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
}

TEST(MarketRun, TheBotBuysWhatTheBalancePaysForAndTheRidesLastLonger) {
    struct Case {
        const char* market;
        int carrotsLeft;
        double kangarooRide, owlFlight;
    };
    // 400 carrots: chicken 50, clock 75, bunny 100 and owl 125 are bought, the whale (150) is not.
    const Case cases[] = {{"buy", 50, 14, 200}, {"none", 400, 7, 100}};
    // Both cases share the seed and the script and differ only in the market mode. Buying spends
    // 50 + 75 + 100 + 125 = 350 of the 400 carrots and leaves 50; the kangaroo value goes from 7
    // to 14 and the owl value from 100 to 200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        // A new folder for each case keeps preferences stored by the first run out of the second.
        TempDir dir;
        dir.Write("script.json", R"({"steps": [
            {"frame": 1, "set": {"static": "scr_playerProfile.carrots", "value": 400}},
            {"frame": 300, "call": {"target": "#scr_player", "component": "scr_player", "method": "ActivateKangaroo"}},
            {"frame": 300, "call": {"target": "#scr_player", "component": "scr_player", "method": "ActivateOwl"}}]})");
        const std::string dump = (dir.path() / "state.json").string();
        const auto run =
            RunBinary("--headless --data-dir '" + dir.path().string() +
                      "' --scene sc_inGame --autoplay --autoplay-market " + c.market +
                      " --seed 2 --frames 305 --script '" + (dir.path() / "script.json").string() +
                      "' --dump '" + dump + "' --report");
        // A fatal failure here ends the whole test, so later cases do not run either.
        ASSERT_EQ(run.status, 0) << run.output;
        const json report = LastJsonLine(run.output);
        EXPECT_EQ(report["mode"], "ingame") << "the bot closed the market";
        std::ifstream in(dump);
        const json d = json::parse(in);
        // Carrots picked up in play come on top of what the market left.
        const int collected = report["carrotsCollected"].get<int>();
        const int balance = d["statics"]["scr_playerProfile.carrots"].get<int>();
        EXPECT_EQ(balance, c.carrotsLeft + collected);
        // The test does not fix how many carrots the bot picks up, so both outcomes are covered:
        // the key appears only if a pickup stored it.
        if (collected == 0)
            EXPECT_FALSE(d["prefs"].contains("ppCarrots")) << "a purchase stores nothing";
        else
            EXPECT_EQ(d["prefs"]["ppCarrots"], balance) << "the next pickup stores the lowered balance";
        // The script starts both rides at frame 300, and the dump comes from the end of the
        // 305-frame run.
        const json* kangaroo = Component(d, "bunny", "scr_kangaroo");
        const json* owl = Component(d, "bunny", "scr_owl");
        // Guards the two dereferences below.
        ASSERT_TRUE(kangaroo && owl);
        EXPECT_EQ((*kangaroo)["offsetTime"].get<double>(), c.kangarooRide);
        EXPECT_EQ((*owl)["milage"].get<double>(), c.owlFlight);
    }
}

}  // namespace
}  // namespace qw::test
