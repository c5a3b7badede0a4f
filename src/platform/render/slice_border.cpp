/*
 * Works out where a 9-slice span is cut, and checks and reads its four insets from JSON.
 */
#include "platform/render/slice_border.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qw {

std::array<float, 4> SliceCuts(float start, float length, float nearInset, float farInset) {
    length = std::max(length, 0.0f);
    nearInset = std::max(nearInset, 0.0f);
    farInset = std::max(farInset, 0.0f);
    const float both = nearInset + farInset;
    // Insets 6 and 14 on a length of 10 become 3 and 7, so both inner cuts fall 3 after the start.
    // The far inset takes what the near one leaves instead of being scaled itself, which keeps
    // their sum at the length.
    if (both > length) {
        nearInset *= length / both;
        farInset = length - nearInset;
    }
    return {start, start + nearInset, start + length - farInset, start + length};
}

std::optional<std::string> FieldTraits<SliceBorder>::check(const json& j, const LoadContext&) {
    const char* expected = "expected [left, bottom, right, top] in sprite pixels, each 0 or more";
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); }))
        return std::string(expected);
    static constexpr const char* kSides[] = {"left", "bottom", "right", "top"};
    for (std::size_t i = 0; i < 4; ++i) {
        const double v = j[i].get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(v >= 0 && v <= kMaxFieldMagnitude))
            return std::string(kSides[i]) + " is " + j[i].dump() + ": " + expected;
    }
    return std::nullopt;
}

// Reads four numbers without looking at their shape or range, so check must have accepted j first.
void FieldTraits<SliceBorder>::assign(SliceBorder& v, const json& j, const LoadContext&) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace qw
