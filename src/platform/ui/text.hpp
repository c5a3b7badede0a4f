#pragma once
#include <cstdint>
#include <string>

#include "platform/render/font_library.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/ui/graphic.hpp"

namespace qw {

// A label in its rectangle: wrapped to the rectangle's width and placed by its alignment. With
// richText on, <b>, <color=#rrggbb> and <size=N> style parts of it. The renderer keeps a label's
// texture while its text, size and colour stay the same, so a steady label costs only drawing.
//
// `text` is the source text; the player reads its translation. A translation (or larger text)
// that needs more room than the rectangle, and more than the source text takes, is drawn smaller
// to fit, so no language spills out of a box the source stays in.
class Text : public Graphic {
  public:
    std::string text;
    FontRef font;
    int fontSize = 48;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    // False for what is no source text (a player's name): drawn as it is. Not scene data.
    bool translate = true;

    // Every label's size is multiplied by this (the larger-text setting).
    static float sizeFactor;

    void Draw(UiPainter& painter, const Rect& screenRect, float scale) const override;
    // What the label was last drawn smaller by to fit (1: its own size).
    float shrink() const { return fit_.shrink; }
    // The width of the rectangle it was last drawn in, in screen pixels.
    float boxWidth() const { return fit_.width; }

  private:
    // The shrink worked out for the label as last drawn, kept while nothing it depends on changes.
    struct Fit {
        std::size_t textHash = 0;
        float width = -1;
        float height = -1;
        float exact = 0;
        float sizeFactor = 0;
        std::uint32_t generation = 0;
        float shrink = 1;
        bool oneLine = false;  // drawn unwrapped, as its source is
    };
    mutable Fit fit_;
};

}  // namespace qw
