/*
 * Pins the number rules for chickens and turtles as tables, with no world or components involved.
 */
#include "creatures/creature_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChickenSpring, GrowsWithTheLevelAndTheSuperChicken) {
    // The rows follow two straight lines: 30 plus 2 a level, or 50 plus 3.5 a level with the super
    // chicken, so level 4 gives 38 and 64.
    struct Case {
        int level;
        bool super;
        float spring;
    } const cases[] = {{0, false, 30}, {0, true, 50},   {4, false, 38},
                       {4, true, 64},  {10, false, 50}, {10, true, 85}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ChickenSpring(c.level, c.super), c.spring) << c.level << " " << c.super;
}

TEST(TurtleSlowdown, LowersTheLevelNeverBelowZeroWithItsMessage) {
    // A turtle takes off one level, or two with the super clock, stopping at zero: level 1 with
    // the clock gives 0, not -1.
    struct Case {
        int level;
        bool superClock;
        int after;
        const char* message;
    } const cases[] = {
        {0, false, 0, "GAME\nSLOWDOWN"},           {1, false, 0, "GAME\nSLOWDOWN"},
        {7, false, 6, "GAME\nSLOWDOWN"},           {0, true, 0, "MASSIVE\nGAME SLOWDOWN!!!"},
        {1, true, 0, "MASSIVE\nGAME SLOWDOWN!!!"}, {2, true, 0, "MASSIVE\nGAME SLOWDOWN!!!"},
        {7, true, 5, "MASSIVE\nGAME SLOWDOWN!!!"},
    };
    for (const Case& c : cases) {
        const Slowdown s = TurtleSlowdown(c.level, c.superClock);
        EXPECT_EQ(s.level, c.after) << c.level << " " << c.superClock;
        EXPECT_EQ(std::string(s.message), c.message);
    }
}

}  // namespace
