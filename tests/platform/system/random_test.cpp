/*
 * Checks the seeded generator behind Random: the bounds and spread of its ranges, the conversion
 * of 32 bits to a unit float, and the repeatability of a seed's sequence. Random is used through
 * static calls that share one state, so each test that draws from it calls InitState first and
 * does not depend on the tests run before. The two range fixtures are table-driven, while the last
 * two tests compare against fixed values, one for a Pcg32 object and one for Random itself.
 */
#include "platform/system/random.hpp"

#include <gtest/gtest.h>

#include "support/param_name.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace qw {
namespace {

struct IntRangeCase {
    int min, max;
    int lo, hi;  // every result lies in [lo, hi]
    // False where 5000 draws cannot be expected to hit both ends, as with the full int span.
    bool seesBothEnds;
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysWithinTheBounds) {
    const IntRangeCase c = GetParam();
    Random::InitState(12345);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(c.min, c.max);
        ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
        ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
        seen.insert(v);
    }
    // For the widest narrow case, ten values, the chance of missing one in 5000 draws is
    // negligible, and the fixed seed gives the same outcome on each run.
    if (c.seesBothEnds) {
        EXPECT_TRUE(seen.count(c.lo));
        EXPECT_TRUE(seen.count(c.hi));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 10, 0, 9, true},   // max excluded
                                           IntRangeCase{-3, 3, -3, 2, true},  // negative bounds
                                           IntRangeCase{0, 1, 0, 0, true},    // a single value
                                           IntRangeCase{5, 6, 5, 5, true},    //
                                           IntRangeCase{7, 7, 7, 7, true},    // max == min gives min
                                           IntRangeCase{9, 2, 9, 9, true},    // max < min gives min
                                           IntRangeCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1, false},
                                           IntRangeCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1,
                                                        true}),
                         [](const auto& info) {
                             // gtest wants unique parameter names, so two rows with the same min
                             // and max would clash.
                             return test::NumberName(info.param.min) + "_to_" +
                                    test::NumberName(info.param.max);
                         });

TEST(Random, IntRangeIsRoughlyUniform) {
    Random::InitState(99);
    std::vector<int> counts(6, 0);
    const int draws = 60000;
    // The excluded max keeps the index within 0..5, the size of counts.
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // The mean is 10000 with a standard deviation of about 91, so the allowed 1000 either way only
    // catches a real bias.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 6 / 10);  // within 10 %
}

struct FloatRangeCase {
    float min, max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEndsIncluded) {
    const FloatRangeCase c = GetParam();
    // A row may give its ends in reverse, as {10, -10} does, so they are sorted before the bounds
    // are checked.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    Random::InitState(777);
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(c.min, c.max);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-2.5f, 2.5f},
                                           FloatRangeCase{3.0f, 3.0f}, FloatRangeCase{10.0f, -10.0f},
                                           FloatRangeCase{0.1f, 0.3f}, FloatRangeCase{-1e6f, 1e6f}),
                         [](const auto& info) {
                             return test::NumberName(info.param.min) + "_to_" +
                                    test::NumberName(info.param.max);
                         });

TEST(Random, UnitConversionReachesBothEnds) {
    EXPECT_EQ(Pcg32::ToUnit(0), 0.0f);
    // The low 8 bits do not count: the expected values are those of the top 24 bits divided by
    // 16777215, so 0x80000000 gives 8388608 / 16777215.
    EXPECT_EQ(Pcg32::ToUnit(0xFF), 0.0f);
    EXPECT_EQ(Pcg32::ToUnit(0xFFFFFFFF), 1.0f);
    EXPECT_EQ(Pcg32::ToUnit(0xFFFFFF00), 1.0f);
    EXPECT_LT(Pcg32::ToUnit(0xFFFFFEFF), 1.0f);
    EXPECT_GT(Pcg32::ToUnit(0x100), 0.0f);
    EXPECT_EQ(Pcg32::ToUnit(0x80000000), 8388608.0f / 16777215.0f);
}

TEST(Random, ValueIsInTheUnitInterval) {
    Random::InitState(1);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    // Interleaves the three kinds of draw so that their shared state is exercised too. A double
    // holds both the ints and the floats exactly, so the vectors can be compared with ==.
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<double> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(Random::Range(-100, 100));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, GeneratorMatchesTheReferencePcg32) {
    // pcg32-demo's first outputs for pcg32_srandom(42, 54).
    Pcg32 g(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t v : expected) EXPECT_EQ(g.Next(), v);
}

TEST(Random, SequenceOfASeedNeverChanges) {
    // Recorded once: a change here changes every seeded run and every recorded replay.
    Random::InitState(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 1000));
    std::vector<float> floats;
    // These continue from the state the eight ints left behind, so adding, removing or reordering
    // draws changes the expected floats.
    for (int i = 0; i < 4; ++i) floats.push_back(Random::Range(-1.0f, 1.0f));
    EXPECT_EQ(ints, (std::vector<int>{576, 315, 901, 879, 707, 116, 327, 883}));
    // Hexadecimal literals state the floats exactly, which this comparison without tolerance
    // needs.
    EXPECT_EQ(floats, (std::vector<float>{0x1.25105p-3f, -0x1.afc6fcp-1f, -0x1.c4b5f8p-3f, 0x1.9ac63p-3f}));
}

}  // namespace
}  // namespace qw
