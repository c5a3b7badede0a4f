#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"

namespace qw {

// The insets of a 9-slice sprite in the sprite's own pixels: the corners keep their size, the
// edges stretch along one axis and the middle along both.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SliceBorder&) const = default;
};

// Where the cuts of a sliced span fall: its start, after the near inset, before the far inset,
// its end. Insets that do not fit the span shrink in proportion, so they meet without crossing.
std::array<float, 4> SliceCuts(float start, float length, float nearInset, float farInset);

// [left, bottom, right, top], each zero or more.
template <>
struct FieldTraits<SliceBorder> : NoRefs<SliceBorder> {
    static const char* name() { return "SliceBorder"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(SliceBorder& v, const json& j, const LoadContext&);
    static json dump(const SliceBorder& v) { return json::array({v.left, v.bottom, v.right, v.top}); }
};

}  // namespace qw
