#pragma once
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace qw {

// A stretch of text drawn in one style. Line breaks are runs of their own.
struct TextRun {
    std::string_view text;  // points into the parsed string
    bool bold = false;
    bool hasColor = false;
    Color color;
    int size = 0;  // <size=N>; 0 keeps the label's own size
    bool lineBreak = false;
};

// Splits a label into runs. Understands <b>, <color=#rrggbb> (or #rrggbbaa) and <size=N> with
// their closing tags, nested; anything else, broken tags included, is shown as written. Without
// rich text the whole label is plain runs split at line breaks. Fills `out` (cleared first).
void ParseRichText(std::string_view text, bool rich, std::vector<TextRun>& out);

// "#rrggbb" or "#rrggbbaa"; false when it is neither.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace qw
