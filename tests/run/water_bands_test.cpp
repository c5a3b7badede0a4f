/*
 * Checks how the distance d selects a band, and how that band sets the water's speed and the size
 * the view drifts toward. The functions take everything they need as arguments, so each row stands
 * alone.
 */
#include "run/water_bands.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WaterBands, BordersBelongToTheLowerBand) {
    struct Case {
        float d;
        WaterBand band;
        float speed;
    };
    // A border value falls to the lower band: 100 is high and 100.01 is far. At -3 the speed of
    // the close band drops just below zero, since -3 / 5.75 + 0.5 is about -0.02.
    const Case cases[] = {
        {100.01f, WaterBand::far, 25.0025f},       {100, WaterBand::high, 100 / 4.5f},
        {40.01f, WaterBand::high, 40.01f / 4.5f},  {40, WaterBand::mid, 8},
        {20, WaterBand::escape, 20 / 5.5f},        {10, WaterBand::near, 10 / 5.5f},
        {5.01f, WaterBand::near, 5.01f / 5.5f},    {5, WaterBand::close, 5 / 5.75f + 0.5f},
        {-3, WaterBand::close, -3 / 5.75f + 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(BandOf(c.d), c.band);
        EXPECT_FLOAT_EQ(WaterSpeed(c.band, c.d), c.speed);
    }
}

TEST(WaterBands, TheViewMovesAUnitPerSecondTowardItsBand) {
    struct Case {
        WaterBand band;
        float from, to;
    };
    const float dt = 0.1f;
    // A step is 0.1 here. In the far band a size above 35 is cut to 35 at once, so 36 does not
    // pass through 35.9. The close band shrinks the view to 24 but does not widen it again from
    // 20.
    const Case cases[] = {
        {WaterBand::far, 34, 34.1f},   {WaterBand::far, 35, 35},       {WaterBand::far, 36, 35},
        {WaterBand::high, 30, 30.1f},  {WaterBand::high, 34, 33.9f},   {WaterBand::high, 33, 33},
        {WaterBand::mid, 31, 31},      {WaterBand::escape, 27, 27.1f}, {WaterBand::near, 28, 27.9f},
        {WaterBand::close, 25, 24.9f}, {WaterBand::close, 24, 24},     {WaterBand::close, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.band) << " from " << c.from);
        EXPECT_FLOAT_EQ(NextViewSize(c.band, c.from, dt), c.to);
    }
}

TEST(WaterBands, EachSpeedLevelAddsTwoUnitsPerSecond) {
    EXPECT_FLOAT_EQ(WaterRise(5, 0, 1), 5);
    EXPECT_FLOAT_EQ(WaterRise(5, 10, 1), 25);
    // The level's share is added before scaling by time: (5 + 3 x 2) x 0.5 = 5.5.
    EXPECT_FLOAT_EQ(WaterRise(5, 3, 0.5f), 5.5f);
}

}  // namespace
