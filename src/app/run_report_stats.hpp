#pragma once
// The running figures behind --report, kept in fixed storage so that recording a frame never
// allocates: a histogram for the update cost's 99th percentile, running moments for frame intervals.
#include <array>
#include <cstdint>

namespace qw::app {

// Values from 0.1 us to about 10 s in bins 1% wide; the percentile is good to that width.
class CostHistogram {
  public:
    void Add(double micros);
    // The smallest bin value with at least share (0..1] of the values at or below it; 0 when empty.
    double Percentile(double share) const;
    std::uint64_t Count() const { return count_; }

    static constexpr double kLowest = 0.1;
    static constexpr double kGrowth = 1.01;
    static constexpr std::size_t kBins = 1900;

  private:
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t count_ = 0;
};

// Mean, spread (population standard deviation) and worst of a run of intervals (Welford's sums).
class IntervalStats {
  public:
    void Add(double value);
    std::uint64_t Count() const { return count_; }
    double Mean() const { return count_ ? mean_ : 0.0; }
    double Spread() const;
    double Max() const { return max_; }

  private:
    std::uint64_t count_ = 0;
    double mean_ = 0;
    double squares_ = 0;
    double max_ = 0;
};

}  // namespace qw::app
