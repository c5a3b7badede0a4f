#include "run/chain_rules.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ChainRules, CandidatesWidenWithHeight) {
    struct Case {
        float bunnyY;
        int pool, last;
    };
    const Case cases[] = {
        {-5, 60, 28},
        {99.5f, 60, 28},
        {100, 60, 37},
        {249.9f, 60, 37},
        {250, 60, 47},
        {499, 60, 47},
        {500, 60, 58},
        {5000, 80, 78},
        // The last entry is never drawn from 500 m on, and a pool shorter than a band is clamped.
        {500, 48, 46},
        {250, 48, 47},
        {50, 10, 9},
        {500, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.bunnyY << " pool " << c.pool);
        const IndexRange r = CandidateRange(c.bunnyY, c.pool);
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(ChainRules, EveryDrawableIndexIsOneSomeHeightDraws) {
    EXPECT_EQ(DrawablePool(60).last, 58);
    EXPECT_EQ(DrawablePool(48).last, 47);
    EXPECT_EQ(DrawablePool(12).last, 11);
    EXPECT_TRUE(DrawablePool(0).empty());
}

TEST(ChainRules, SideOffsetMirrorsAtTheLimits) {
    struct Case {
        float x;
        int sign;
        float r, expected;
    };
    const Case cases[] = {
        {10, +1, 8, 2},    // past the right limit: mirrored
        {10, -1, 8, 2},    // inside: as drawn
        {-10, -1, 8, -2},  // past the left limit: mirrored
        {0, +1, 12, 12},   // inside
        {0, +1, 15, 15},   // exactly on the limit counts as inside
        {14, +1, 12, 2},
        // The mirrored value stands even outside the other limit.
        {0, +1, 30, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.sign << " " << c.r);
        EXPECT_FLOAT_EQ(SuccessorX(c.x, c.sign, c.r, -15, 15), c.expected);
    }
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(SuccessorX(100, +1, 12, -inf, inf), 112);
}

TEST(ChainRules, GapsWidenOverTheFirstThousandMetres) {
    EXPECT_FLOAT_EQ(LowestGap(0), 3.5f);
    EXPECT_FLOAT_EQ(LowestGap(500), 4.0f);
    EXPECT_FLOAT_EQ(LowestGap(999), 4.499f);
    EXPECT_FLOAT_EQ(LowestGap(1000), 4.5f);
    EXPECT_FLOAT_EQ(LowestGap(25000), 4.5f);
}

}  // namespace
