#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/core/math.hpp"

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

// "MiddleCenter" and the other names, or the enumeration's number.
template <>
struct FieldTraits<TextAnchor> : NoRefs<TextAnchor> {
    static const char* name() { return "TextAnchor"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(TextAnchor& v, const json& j, const LoadContext&);
    static json dump(TextAnchor v);
};

}  // namespace qw
