#pragma once
// The table scripts/bench prints: one row per measurement with its figure, its budget and whether the
// figure meets it. Figures are printed, never asserted.
#include <optional>
#include <string>
#include <vector>

namespace qw::bench {

struct Budget {
    enum class Kind { kNone, kAtMost };
    Kind kind = Kind::kNone;
    double limit = 0;
    static Budget AtMost(double limit) { return {Kind::kAtMost, limit}; }
    static Budget None() { return {}; }
};

struct Row {
    std::string measurement;
    std::optional<double> figure;  // none: not measured (the note says why)
    std::string unit;
    Budget budget;
    std::string note;  // how it was measured, or why it was not
};

// "yes", "NO", "-" (no budget) or "n/a" (not measured).
std::string Verdict(const Row& row);
// The rows as an aligned plain-text table with a header line.
std::string FormatTable(const std::vector<Row>& rows);
// The middle value (the mean of the two middle ones for an even count); nullopt when empty.
std::optional<double> Median(std::vector<double> values);
// A figure in few significant digits: 0.0123, 1.23, 12.3, 123, 12345.
std::string FormatFigure(double value);

}  // namespace qw::bench
