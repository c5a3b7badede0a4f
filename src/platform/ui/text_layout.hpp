#pragma once
#include <string>
#include <vector>

#include "platform/ui/rich_text.hpp"
#include "platform/ui/text_anchor.hpp"
#include "platform/ui/ui_assets.hpp"
#include "platform/ui/ui_rect.hpp"

namespace qw {

class UiPainter;

// One run of text placed on the screen: bytes [begin, end) of the plain text, in the style of
// one span.
struct TextPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t span = 0;
    Vector2 topLeft;  // screen pixels, origin bottom left
    int pixelSize = 0;
};

struct TextBlock {
    const std::string& plain;
    const std::vector<TextSpan>& spans;
    const FontRef& font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

// Breaks styled text into lines that fit the rectangle's width (at spaces and at line breaks; a
// word wider than the rectangle stands on its own line), then aligns the lines. Storage is kept
// between layouts.
class TextLayout {
  public:
    // `scale` is screen pixels per canvas unit; span sizes are canvas units.
    void Run(const TextBlock& text, const UiRect& rect, float scale, UiPainter& painter);
    const std::vector<TextPiece>& pieces() const { return pieces_; }

  private:
    struct Line {
        std::size_t first = 0;  // first piece
        float width = 0;
        float height = 0;
    };
    std::vector<TextPiece> pieces_;
    std::vector<Line> lines_;
};

}  // namespace qw
