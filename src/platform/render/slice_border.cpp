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
    if (both > length) {
        nearInset *= length / both;
        farInset = length - nearInset;
    }
    return {start, start + nearInset, start + length - farInset, start + length};
}

std::optional<std::string> FieldTraits<SliceBorder>::check(const json& j, const LoadContext&) {
    const char* expected = "expected [left, bottom, right, top] in sprite pixels, each 0 or more";
    if (CheckNumbers(j, 4, 4)) return std::string(expected);
    static constexpr const char* kSides[] = {"left", "bottom", "right", "top"};
    for (std::size_t i = 0; i < 4; ++i) {
        const double v = j[i].get<double>();
        if (v < 0 || v > std::numeric_limits<float>::max())
            return std::string(kSides[i]) + " is " + j[i].dump() + ": " + expected;
    }
    return std::nullopt;
}

void FieldTraits<SliceBorder>::assign(SliceBorder& v, const json& j, const LoadContext&) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace qw
