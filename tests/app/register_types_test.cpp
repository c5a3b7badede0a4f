/*
 * Looks up registered statics by their full name, checks the type name each one reports, and
 * writes two of them through the registry. Registration runs first because every lookup depends on
 * it. A written value is then read back twice, from the C++ variable and from the state dump, so
 * the three views have to agree. The statics belong to the whole process, so the two that were
 * changed get their old values back at the end.
 */
#include "app/register_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/scr_controlManager.hpp"
#include "platform/automation/state_dump.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/scr_services.hpp"

namespace qw::test {
namespace {

TEST(RegisterTypes, ProfileAndServicesStaticsAreSeenAndSetByName) {
    app::RegisterAllTypes();
    struct Expected {
        const char* name;
        const char* type;
    };
    // The type is the registry's own name for it, not the C++ one: highScore is listed as int
    // although it holds values past 32 bits.
    const std::vector<Expected> statics = {
        {"scr_playerProfile.carrots", "int"},
        {"scr_playerProfile.counter_owlFlights", "int"},
        {"scr_playerProfile.counter_gamesPlayed", "int"},
        {"scr_playerProfile.counter_rocksBroken", "int"},
        {"scr_playerProfile.counter_cloudWalker", "int"},
        {"scr_playerProfile.counter_kangaroosRidden", "int"},
        {"scr_playerProfile.counter_chickensStomped", "int"},
        {"scr_playerProfile.counter_turtlesStomped", "int"},
        {"scr_playerProfile.counter_ingameCarrotsCollected", "int"},
        {"scr_playerProfile.counter_maxSpeedReached", "int"},
        {"scr_playerProfile.counter_pinches", "int"},
        {"scr_playerProfile.counter_carrotsTapped", "int"},
        {"scr_playerProfile.counter_gamesContinued", "int"},
        {"scr_playerProfile.firstTimePlaying", "bool"},
        {"scr_playerProfile.highScore", "int"},
        {"scr_playerProfile.rated", "bool"},
        {"scr_playerProfile.ratingSteps", "int"},
        {"scr_playerProfile.openedContinuousDays", "int"},
        {"scr_playerProfile.lastPlayedDate", "string"},
        {"scr_playerProfile.watchedReelAdToday", "bool"},
        {"scr_controlManager.currentController", "controlType"},
        {"scr_services.gameServiceConnected", "bool"},
    };
    for (const Expected& e : statics) {
        const StaticInfo* info = Registry::FindStatic(e.name);
        // An assertion, not an expectation, since the next line dereferences the pointer.
        ASSERT_NE(info, nullptr) << e.name;
        EXPECT_EQ(info->typeName, e.type) << e.name;
    }
    for (const char* type : {"scr_playerProfile", "scr_achievements"})
        EXPECT_NE(Registry::Find(type), nullptr) << type;

    const int carrotsBefore = scr_playerProfile::carrots;
    const std::int64_t bestBefore = scr_playerProfile::highScore;
    // set answers nullopt when it took the value and something else when it refused.
    ASSERT_EQ(Registry::FindStatic("scr_playerProfile.carrots")->set(24), std::nullopt);
    // Five thousand million is past the 4,294,967,295 that 32 bits can hold, so a narrowing
    // anywhere on the way would change the number.
    ASSERT_EQ(Registry::FindStatic("scr_playerProfile.highScore")->set(5'000'000'000LL), std::nullopt);
    EXPECT_EQ(scr_playerProfile::carrots, 24);
    EXPECT_EQ(scr_playerProfile::highScore, 5'000'000'000LL);
    // A text is refused for an int, and the dump below still expects 24, so a refused set must
    // leave the old value in place.
    EXPECT_NE(Registry::FindStatic("scr_playerProfile.carrots")->set("many"), std::nullopt);

    Engine engine;
    const nlohmann::json dump = BuildStateDump(engine, {});
    EXPECT_EQ(dump["statics"]["scr_playerProfile.carrots"], 24);
    EXPECT_EQ(dump["statics"]["scr_playerProfile.highScore"], 5'000'000'000LL);
    // An enum is dumped as its value's name, not as its number.
    EXPECT_EQ(dump["statics"]["scr_controlManager.currentController"], "touch");
    scr_playerProfile::carrots = carrotsBefore;
    scr_playerProfile::highScore = bestBefore;
}

}  // namespace
}  // namespace qw::test
