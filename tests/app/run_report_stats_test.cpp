/*
 * Feeds known values to the frame cost histogram and the interval statistics and compares the
 * answers with ones worked out directly. The histogram keeps bins instead of values, so its
 * percentiles are checked against a range one bin wide, while the interval moments must match to
 * within rounding.
 */
#include "app/run_report_stats.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qw::app {
namespace {

TEST(CostHistogram, PercentileReadsTheRankedValueWithinABinWidth) {
    struct Case {
        const char* what;
        std::vector<double> values;
        double share;
        double expected;  // 0: an empty histogram
    };
    std::vector<double> ramp;  // 1..1000 us
    for (int i = 1; i <= 1000; ++i) ramp.push_back(i);
    // With 990 fast and 10 slow values, the 0.99 share is rank 990, the last fast one, and 0.995
    // is rank 995, among the slow.
    std::vector<double> spike(990, 20.0);  // one frame in a hundred is slow
    spike.insert(spike.end(), 10, 4000.0);
    std::vector<double> spikeBelow(991, 20.0);  // the slow ones just past the 99th
    spikeBelow.insert(spikeBelow.end(), 9, 4000.0);
    const Case cases[] = {
        {"empty", {}, 0.99, 0},
        {"one value", {55}, 0.99, 55},
        {"ramp p99", ramp, 0.99, 990},
        {"ramp p50", ramp, 0.5, 500},
        {"ramp max", ramp, 1.0, 1000},
        {"slow hundredth counts", spike, 0.99, 20},
        {"slow tenth of a percent", spike, 0.995, 4000},
        {"just under", spikeBelow, 0.99, 20},
        {"below the lowest bin", {0.0, 0.01}, 0.99, CostHistogram::kLowest},
        {"past the highest bin", {1e12}, 0.99, 1.6e7},
    };
    for (const Case& c : cases) {
        CostHistogram h;
        for (double v : c.values) h.Add(v);
        const double got = h.Percentile(c.share);
        EXPECT_EQ(h.Count(), c.values.size()) << c.what;
        // Zero marks the empty histogram, which must answer exactly 0; a range scaled from zero
        // would say nothing.
        if (c.expected == 0) {
            EXPECT_EQ(got, 0.0) << c.what;
            continue;
        }
        // Never below the true value, at most one bin above it (the overflow bin only roughly).
        const double slack = c.expected > 1e6 ? 0.1 : CostHistogram::kGrowth - 1;
        EXPECT_GE(got, c.expected * (1 - 1e-9)) << c.what;
        // For the 1e12 row this accepts 1.6e7 up to 1.76e7, the overflow bin's stand for any
        // larger value.
        EXPECT_LE(got, c.expected * (1 + slack)) << c.what;
    }
}

TEST(CostHistogram, NotANumberLandsInTheLowestBin) {
    CostHistogram h;
    // NaN compares false with everything, so a bin chosen by comparisons or a logarithm needs a
    // defined place for it.
    h.Add(std::nan(""));
    EXPECT_EQ(h.Percentile(1.0), CostHistogram::kLowest);
}

TEST(IntervalStats, MomentsMatchTheDirectSums) {
    const std::vector<double> intervals = {33.3, 33.4, 33.2, 50.1, 33.3, 16.6, 33.4};
    IntervalStats s;
    for (double v : intervals) s.Add(v);
    double sum = 0, worst = 0;
    for (double v : intervals) sum += v, worst = std::max(worst, v);
    const double mean = sum / static_cast<double>(intervals.size());
    double squares = 0;
    for (double v : intervals) squares += (v - mean) * (v - mean);
    EXPECT_EQ(s.Count(), intervals.size());
    EXPECT_NEAR(s.Mean(), mean, 1e-9);
    // The spread divides by the count, not by the count less one.
    EXPECT_NEAR(s.Spread(), std::sqrt(squares / static_cast<double>(intervals.size())), 1e-9);
    EXPECT_EQ(s.Max(), worst);

    // Without intervals the answers are zeros, not the NaN of 0 / 0.
    const IntervalStats none;
    EXPECT_EQ(none.Mean(), 0.0);
    EXPECT_EQ(none.Spread(), 0.0);
    EXPECT_EQ(none.Max(), 0.0);
}

}  // namespace
}  // namespace qw::app
