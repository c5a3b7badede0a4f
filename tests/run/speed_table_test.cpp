/*
 * Pins sample rows of the speed table, the music pitch for a level, and the rule for when a level
 * rises.
 */
#include "run/speed_table.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SpeedTable, RowsAndPitch) {
    EXPECT_EQ(kSpeedTable[0].speedLaunchY, 25);
    EXPECT_EQ(kSpeedTable[0].speedDeccelerateY, 40);
    EXPECT_EQ(kSpeedTable[0].speedX, 60);
    EXPECT_EQ(kSpeedTable[5].speedDeccelerateY, 292);
    EXPECT_EQ(kSpeedTable[10].speedLaunchY, 140);
    EXPECT_EQ(kSpeedTable[10].speedDeccelerateY, 810);
    EXPECT_EQ(kSpeedTable[10].speedX, 225);
    // The pitch starts at 0.85 and gains 0.15 per level, so level 4 gives 0.85 + 0.6 = 1.45.
    EXPECT_FLOAT_EQ(MusicPitch(0), 0.85f);
    EXPECT_FLOAT_EQ(MusicPitch(1), 1.0f);
    EXPECT_FLOAT_EQ(MusicPitch(4), 1.45f);
    EXPECT_FLOAT_EQ(MusicPitch(10), 2.35f);
}

TEST(SpeedTable, WhenALevelRises) {
    struct Case {
        float steps;
        int level, score;
        bool rises;
    };
    // The steps needed grow with the level: 13 suffice at level 0, 14 at level 1. Later levels
    // also need a score above 400, and level 10 does not rise.
    const Case cases[] = {
        {13, 0, 0, true},      {12, 0, 0, false},   {13, 1, 401, false},
        {14, 1, 401, true},    {20, 3, 400, false}, {20, 3, 401, true},
        {30, 10, 5000, false}, {22, 9, 401, true},  {100, 2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedLevelRises(c.steps, c.level, c.score), c.rises)
            << "steps " << c.steps << " level " << c.level << " score " << c.score;
}

}  // namespace
