#include "platform/render/text_anchor.hpp"

#include <array>
#include <string_view>

namespace qw {

namespace {
constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

int IndexOf(const json& j) {
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        return i >= 0 && i < static_cast<int>(kNames.size()) ? i : -1;
    }
    if (j.is_string())
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == j.get<std::string>()) return static_cast<int>(i);
    return -1;
}
}  // namespace

Vector2 AnchorPoint(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

std::optional<std::string> FieldTraits<TextAnchor>::check(const json& j, const LoadContext&) {
    if (IndexOf(j) >= 0) return std::nullopt;
    return "expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
           "LowerLeft, "
           "LowerCenter, LowerRight";
}

void FieldTraits<TextAnchor>::assign(TextAnchor& v, const json& j, const LoadContext&) {
    v = static_cast<TextAnchor>(IndexOf(j));
}

json FieldTraits<TextAnchor>::dump(TextAnchor v) {
    return std::string(kNames[static_cast<std::size_t>(v)]);
}

}  // namespace qw
