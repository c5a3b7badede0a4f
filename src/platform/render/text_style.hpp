#pragma once
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/named_enum.hpp"

namespace qw {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
inline constexpr EnumNames<TextAlignment, 3> kTextAlignmentNames{"TextAlignment",
                                                                 {"Left", "Center", "Right"}};
template <>
struct FieldTraits<TextAlignment> : NamedEnumTraits<kTextAlignmentNames> {};

// How a piece of text is set. Sizes are pixels of the frame being drawn.
struct TextStyle {
    std::string_view font;  // a font name; empty for the default face
    float fontSize = 32;    // the label's size; <size=N> tags are relative to it
    float pixelSize = 0;    // the size it is rasterised at; 0 means fontSize
    Color color = Color::white();
    bool bold = false;
    bool richText = true;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    float wrapWidth = 0;    // pixels at pixelSize; 0 keeps every line whole
    bool translate = true;  // false: the text is drawn as given, not looked up in the catalogue

    float rasterSize() const { return pixelSize > 0 ? pixelSize : fontSize; }
};

// The style of a label drawn by code, as the built-in screens draw theirs: no rich-text tags.
inline TextStyle PlainTextStyle(float size, Color color, bool bold = false) {
    TextStyle style;
    style.fontSize = size;
    style.color = color;
    style.bold = bold;
    style.richText = false;
    return style;
}

}  // namespace qw

namespace qw {

// Labels are rasterised at sizes a twelfth of an octave apart and drawn scaled to the exact
// size, so a label in a camera that zooms smoothly is not rasterised again every frame.
float QuantiseTextSize(float pixels);

}  // namespace qw
