#pragma once
#include "platform/core/math.hpp"
#include "platform/core/named_enum.hpp"

namespace qw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as a fraction of the text box from its bottom left.
Vector2 AnchorPoint(TextAnchor a);

inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames{
    "TextAnchor",
    {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
     "LowerCenter", "LowerRight"}};

template <>
struct FieldTraits<TextAnchor> : NamedEnumTraits<kTextAnchorNames> {};

}  // namespace qw
