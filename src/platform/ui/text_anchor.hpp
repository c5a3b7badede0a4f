/*
 * Declares the nine text anchors with their fraction and name lookups, and the field traits that
 * read and write an anchor as its name in JSON.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"

namespace qw {

// The order is relied on: three columns per row, rows from top to bottom, matching the name table
// by index.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left / top, 0.5 centre, 1 right / bottom.
float HorizontalFraction(TextAnchor a);
float VerticalFraction(TextAnchor a);

const char* TextAnchorName(TextAnchor a);
std::optional<TextAnchor> TextAnchorByName(const std::string& name);

// "MiddleCenter", "UpperLeft", ... in files.
template <>
struct FieldTraits<TextAnchor> : NoRefs<TextAnchor> {
    static const char* name() { return "TextAnchor"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(TextAnchor& v, const json& j, const LoadContext&);
    static json dump(TextAnchor v) { return TextAnchorName(v); }
};

}  // namespace qw
