/*
 * Sorts costs into logarithmic bins and walks them to find a percentile, and updates interval
 * moments one value at a time, so no single sample is kept.
 */
#include "app/run_report_stats.hpp"

#include <cmath>

namespace qw::app {

namespace {
const double kLogGrowth = std::log(CostHistogram::kGrowth);

std::size_t BinOf(double micros) {
    if (!(micros > CostHistogram::kLowest)) return 0;  // also NaN
    // Bin 0 ends at 0.1, so the rest start at 1: for 0.1005 the quotient is about 0.5, floor 0,
    // bin 1, whose upper edge is 0.101.
    const double at = std::floor(std::log(micros / CostHistogram::kLowest) / kLogGrowth) + 1;
    // Compared as a double before the cast, so a huge or infinite cost lands in the last bin.
    return at >= static_cast<double>(CostHistogram::kBins) ? CostHistogram::kBins - 1
                                                           : static_cast<std::size_t>(at);
}

// The value a bin stands for: its upper edge, so that a percentile never reads low.
double ValueOf(std::size_t bin) {
    return CostHistogram::kLowest * std::pow(CostHistogram::kGrowth, static_cast<double>(bin));
}
}  // namespace

void CostHistogram::Add(double micros) {
    ++bins_[BinOf(micros)];
    ++count_;
}

double CostHistogram::Percentile(double share) const {
    if (count_ == 0) return 0.0;
    const auto wanted = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count_)));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        if (seen >= wanted && seen > 0) return ValueOf(i);
    }
    return ValueOf(kBins - 1);
}

void IntervalStats::Add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    // Needs the old delta and the new mean: after 2 and then 4 the mean is 3, this adds 2 * 1, and
    // the spread is 1.
    squares_ += delta * (value - mean_);
    if (value > max_) max_ = value;
}

double IntervalStats::Spread() const {
    return count_ ? std::sqrt(squares_ / static_cast<double>(count_)) : 0.0;
}

}  // namespace qw::app
