/*
 * Checks integer arithmetic that stops at the limits of its type instead of wrapping. The first
 * test covers sums, differences and products with both signs; the second covers a counter raised
 * in place, for several integer types.
 */
#include "platform/core/saturating.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace qw::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Each of these wraps (and is undefined) with plain int arithmetic; the balance or streak it stands
// for must stay at the end it reached instead.
TEST(Saturating, SumsDifferencesAndProductsStopAtTheEnds) {
    struct Case {
        const char* what;
        int got, want;
    };
    // The rows with kMin guard a trap: its magnitude is one more than kMax, so it cannot be
    // negated in an int. Subtracting by adding the negated value would therefore overflow on 0 -
    // kMin, and kMin * -1 has the same problem.
    const Case cases[] = {
        {"a pickup on a balance one short of the top", SaturatingAdd(kMax - 1, 1), kMax},
        {"a pickup on a balance at the top", SaturatingAdd(kMax, 1), kMax},
        {"a bonus past the top", SaturatingAdd(kMax - 10, 50), kMax},
        {"a negative grant past the bottom", SaturatingAdd(kMin + 1, -5), kMin},
        {"an ordinary sum", SaturatingAdd(24, 25), 49},
        {"a spend below the bottom", SaturatingSub(kMin + 3, 25), kMin},
        {"a negative price past the top", SaturatingSub(kMax - 1, -2500), kMax},
        {"the lowest price taken from zero", SaturatingSub(0, kMin), kMax},
        {"an ordinary spend", SaturatingSub(49, 25), 24},
        {"a continue price at a huge count", SaturatingMul(kMax / 2, 25), kMax},
        {"a continue price at a huge negative count", SaturatingMul(kMin / 2, 25), kMin},
        {"two negatives past the top", SaturatingMul(kMin, -1), kMax},
        {"an ordinary product", SaturatingMul(3, 25), 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(Saturating, ACounterAtItsLimitStaysThereForEveryWidth) {
    // Starts one short of the top, so the first call reaches the limit and the second must leave
    // it there.
    int streak = kMax - 1;
    CountUp(streak);
    CountUp(streak);
    EXPECT_EQ(streak, kMax);
    std::int32_t closeCalls = std::numeric_limits<std::int32_t>::max();
    CountUp(closeCalls);
    EXPECT_EQ(closeCalls, std::numeric_limits<std::int32_t>::max());
    // A step of ten overshoots a gap of three; the counter must land on the limit, not refuse the
    // step.
    std::int64_t wide = std::numeric_limits<std::int64_t>::max() - 3;
    CountUp(wide, std::int64_t{10});
    EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::max());
    // Unsigned arithmetic wraps to 0 without being undefined, so only a check of the value shows
    // it.
    unsigned frames = std::numeric_limits<unsigned>::max();
    CountUp(frames, 1u);
    EXPECT_EQ(frames, std::numeric_limits<unsigned>::max());
}

}  // namespace
}  // namespace qw::test
