/*
 * Checks that converting or limiting a number lands on the nearest end of its range instead of
 * overflowing. The tables cover doubles going to int, integers and floating values going to other
 * widths, and doubles held between two given ends. NaN has no nearest end, so it is tested
 * separately as the case that takes a fallback.
 */
#include "platform/core/number_range.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qw::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// What a store edited by hand or a provider may hand over, on its way to an int: a plain cast of any
// of the out-of-range ones is undefined (the sanitizer build stops on it).
TEST(NumberRange, StoredDoublesBecomeTheNearestIntOrTheFallback) {
    struct Case {
        const char* what;
        double stored;
        int want;
    };
    // A double holds each 32-bit integer exactly, so the rows can sit right on the edges. In-range
    // values lose their fraction toward zero: 2147483646.75 gives 2147483646 and -0.5 gives 0.
    const Case cases[] = {
        {"1e300", 1e300, kMax32},
        {"-1e300", -1e300, kMin32},
        {"infinity", kInf, kMax32},
        {"minus infinity", -kInf, kMin32},
        {"NaN", kNaN, 0},
        {"just past the top", 2147483648.0, kMax32},
        {"the top", 2147483647.0, kMax32},
        {"just below the top", 2147483646.75, 2147483646},
        {"the bottom", -2147483648.0, kMin32},
        {"just past the bottom", -2147483649.0, kMin32},
        {"a plain per cent", 42.9, 42},
        {"a negative fraction", -0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InRange<int>(c.stored), c.want);
    }
}

TEST(NumberRange, WideIntegersAndGivenEndsClamp) {
    struct Case {
        const char* what;
        // Results of several widths share one table, so they are held as 64 bits; a narrower field
        // would spoil the 64-bit rows.
        std::int64_t got, want;
    };
    // The conversions run while the table is built, since each row may name another target type.
    // In the last row float matters: it cannot hold 2147483647, which rounds to 2147483648, so a
    // limit compared as float is itself out of range for int.
    const Case cases[] = {
        {"99999999999 as 32 bits", InRange<std::int32_t>(std::int64_t{99999999999}), kMax32},
        {"-99999999999 as 32 bits", InRange<std::int32_t>(std::int64_t{-99999999999}), kMin32},
        {"2^31 as 32 bits", InRange<std::int32_t>(std::int64_t{1} << 31), kMax32},
        {"a value that fits", InRange<std::int32_t>(std::int64_t{-25}), -25},
        {"the widest unsigned as signed 64 bits", InRange<std::int64_t>(~std::uint64_t{0}),
         std::numeric_limits<std::int64_t>::max()},
        {"a negative count of steps", InRange(-7, 0), 0},
        {"1e300 as 64 bits", InRange<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max()},
        {"1e19 as 64 bits", InRange<std::int64_t>(1e19), std::numeric_limits<std::int64_t>::max()},
        {"-1e19 as 64 bits", InRange<std::int64_t>(-1e19), std::numeric_limits<std::int64_t>::min()},
        {"a float of 3e9", InRange<int>(3e9f), kMax32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(NumberRange, PerCentsStayBetweenTheirEndsAndNaNTakesTheFallback) {
    struct Case {
        const char* what;
        double stored, want;
    };
    const Case cases[] = {
        {"1e300", 1e300, 100},   {"-1e300", -1e300, 0},    {"NaN", kNaN, 0},
        {"infinity", kInf, 100}, {"in range", 37.5, 37.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InRange(c.stored, 0.0, 100.0), c.want);
    }
    // The fourth argument is the fallback for NaN. It is returned as given, not clamped: -1 lies
    // outside 0 to 100.
    EXPECT_EQ(InRange(kNaN, 0.0, 100.0, -1.0), -1.0);
    EXPECT_EQ(InRange<float>(1e300), std::numeric_limits<float>::max()) << "a double too big for a float";
}

}  // namespace
}  // namespace qw::test
