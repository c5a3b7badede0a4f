/*
 * Converts a TextAnchor to layout fractions by arithmetic on its number, and to and from its file
 * name through a table in the same order. Loading goes through check first, then assign.
 */
#include "platform/ui/text_anchor.hpp"

#include <array>

namespace qw {

namespace {
constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
}

float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}

float VerticalFraction(TextAnchor a) {
    // Integer division gives the row: MiddleRight is 5, so 5 / 3 = 1 and the fraction is 0.5,
    // while its column 5 % 3 = 2 gives 1.
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

const char* TextAnchorName(TextAnchor a) {
    return kNames[static_cast<std::size_t>(a)];
}

std::optional<TextAnchor> TextAnchorByName(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

std::optional<std::string> FieldTraits<TextAnchor>::check(const json& j, const LoadContext&) {
    if (j.is_string() && TextAnchorByName(j.get<std::string>())) return std::nullopt;
    return std::string(
        "expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
        "MiddleRight, LowerLeft, LowerCenter, LowerRight");
}

void FieldTraits<TextAnchor>::assign(TextAnchor& v, const json& j, const LoadContext&) {
    // Dereferenced without a test, so the JSON must already have passed check.
    v = *TextAnchorByName(j.get<std::string>());
}

}  // namespace qw
