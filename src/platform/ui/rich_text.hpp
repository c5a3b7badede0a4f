#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace qw {

struct TextStyle {
    Color color = Color::white();
    int size = 0;  // canvas units
    bool bold = false;
    bool italic = false;
    constexpr bool operator==(const TextStyle&) const = default;
};

// A stretch of the shown text in one style: bytes [begin, end) of the plain text.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextStyle style;
};

// Splits rich text into the text shown and its styled spans. Tags: <b>, <i>, <color=#rrggbb>
// or <color=#rrggbbaa>, <size=N>, each closed by its </tag>; a tag colour keeps the base alpha as a
// factor. Anything that is not a well-formed tag is shown as written. The outputs are cleared
// first and keep their storage.
void ParseRichText(std::string_view source, const TextStyle& base, std::string& plain,
                   std::vector<TextSpan>& spans);

}  // namespace qw
