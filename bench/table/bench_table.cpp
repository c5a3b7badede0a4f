/*
 * Turns measured rows into aligned text in two passes: FormatTable first builds all cells as
 * strings, taking the figure, budget and verdict texts from the helpers, then finds the column
 * widths and pads to them. A missing figure passes through as "-" with the verdict "n/a", so a
 * failed measurement still has its row. Median stands apart and condenses repeated runs into the
 * one figure a row holds.
 */
#include "table/bench_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qw::bench {

// The missing figure is tested first, so it gives "n/a" even in a row without a budget. The limit
// itself still meets the budget: 0 against at most 0 is "yes".
std::string Verdict(const Row& row) {
    if (!row.figure) return "n/a";
    switch (row.budget.kind) {
        case Budget::Kind::kAtMost:
            return *row.figure <= row.budget.limit ? "yes" : "NO";
        case Budget::Kind::kNone:
            break;
    }
    return "-";
}

// The magnitude picks the decimals, so negative values format like positive ones: 80.5 gives
// "80.5", 0.0026 gives "0.0026".
std::string FormatFigure(double value) {
    char text[32];
    const double magnitude = std::fabs(value);
    if (value == 0)
        std::snprintf(text, sizeof text, "0");
    else if (magnitude < 0.1)
        std::snprintf(text, sizeof text, "%.4f", value);
    else if (magnitude < 10)
        std::snprintf(text, sizeof text, "%.2f", value);
    else if (magnitude < 100)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

namespace {
std::string WithUnit(const std::string& figure, const std::string& unit) {
    return unit.empty() ? figure : figure + " " + unit;
}

std::string BudgetText(const Row& row) {
    if (row.budget.kind == Budget::Kind::kNone) return "-";
    return "<= " + WithUnit(FormatFigure(row.budget.limit), row.unit);
}
}  // namespace

std::string FormatTable(const std::vector<Row>& rows) {
    struct Line {
        std::string cells[5];
    };
    std::vector<Line> lines;
    lines.push_back({{"measurement", "figure", "budget", "met", "how"}});
    for (const Row& r : rows)
        lines.push_back({{r.measurement, r.figure ? WithUnit(FormatFigure(*r.figure), r.unit) : "-",
                          BudgetText(r), Verdict(r), r.note}});
    // Widths start at zero and take in the header line too, so a short column is at least as wide
    // as its title.
    std::size_t width[5] = {};
    for (const Line& l : lines)
        for (int c = 0; c < 5; ++c) width[c] = std::max(width[c], l.cells[c].size());
    std::string out;
    auto add = [&](const Line& l) {
        std::string text;
        for (int c = 0; c < 5; ++c) {
            std::string cell = l.cells[c];
            if (c < 4) cell.resize(width[c], ' ');
            text += cell;
            if (c < 4) text += " | ";
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    };
    add(lines[0]);
    std::string rule;
    // "-|-" is as long as " | ", which puts the bars of the rule under those of the header.
    for (int c = 0; c < 5; ++c) rule += std::string(c < 4 ? width[c] : 3, '-') + (c < 4 ? "-|-" : "");
    out += rule + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) add(lines[i]);
    return out;
}

// Taken by value, so sorting leaves the caller's order alone.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace qw::bench
