#pragma once
#include <string>

#include "platform/render/font_library.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/ui/graphic.hpp"

namespace qw {

// A label in its rectangle: wrapped to the rectangle's width and placed by its alignment. With
// richText on, <b>, <color=#rrggbb> and <size=N> style parts of it. The renderer keeps a label's
// texture while its text, size and colour stay the same, so a steady label costs only drawing.
class Text : public Graphic {
  public:
    std::string text;
    FontRef font;
    int fontSize = 48;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    void Draw(UiPainter& painter, const Rect& screenRect, float scale) const override;
};

}  // namespace qw
