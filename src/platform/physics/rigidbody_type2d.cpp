/*
 * Turns body types into names and reads them from JSON, given as a name or an integer. Both check
 * and assign rely on Parse, so they agree on what is valid.
 */
#include "platform/physics/rigidbody_type2d.hpp"

#include <array>
#include <string_view>

namespace qw {

namespace {
// Indexed by enum value, so the order must match the enumerators.
constexpr std::array<const char*, 3> kNames = {"Dynamic", "Kinematic", "Static"};

std::optional<RigidbodyType2D> Parse(const json& j) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (s == kNames[i]) return static_cast<RigidbodyType2D>(i);
    } else if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        // The range is tested on the 64-bit value before the cast, so -1 or 3 yields nullopt and
        // not an enum value without a name.
        if (n >= 0 && n < static_cast<std::int64_t>(kNames.size())) return static_cast<RigidbodyType2D>(n);
    }
    return std::nullopt;
}
}  // namespace

const char* RigidbodyType2DName(RigidbodyType2D type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : "?";
}

std::optional<std::string> FieldTraits<RigidbodyType2D>::check(const json& j, const LoadContext&) {
    if (Parse(j)) return std::nullopt;
    return "expected \"Dynamic\", \"Kinematic\" or \"Static\" (or 0, 1, 2)";
}

void FieldTraits<RigidbodyType2D>::assign(RigidbodyType2D& v, const json& j, const LoadContext&) {
    // Dynamic is reached only for a value that check would have refused.
    v = Parse(j).value_or(RigidbodyType2D::Dynamic);
}

}  // namespace qw
