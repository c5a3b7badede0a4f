/*
 * Lays out styled text in two passes. The first walks the spans token by token, building pieces
 * with x offsets from their line's start and recording each line's width and height. The second
 * can then align, since the total height and line widths are known, and turns the offsets into
 * screen positions. The piece and line lists are cleared at the start of a run, so the pieces of
 * an earlier run are replaced.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/ui_painter.hpp"

namespace qw {

void TextLayout::Run(const TextBlock& t, const UiRect& rect, float scale, UiPainter& painter) {
    pieces_.clear();
    lines_.clear();
    const std::string_view text(t.plain);
    const float maxWidth = rect.size().x;
    auto pixels = [&](const TextStyle& s) {
        return std::max(1, static_cast<int>(std::lround(s.size * scale)));
    };
    auto lineHeight = [&](int px) { return painter.LineHeight(t.font, px) * t.lineSpacing; };
    auto width = [&](std::size_t a, std::size_t b, int px, const TextStyle& s) {
        return a == b ? 0.0f : painter.MeasureText(text.substr(a, b - a), t.font, px, s).x;
    };

    float x = 0;           // pen position on the line
    float contentEnd = 0;  // right edge of the line's last word, its trailing spaces left out
    float height = 0;      // tallest run of the line
    // Gives an empty line its height: it takes the size of the span last entered, or of the first
    // span before that.
    int lastPx = t.spans.empty() ? 1 : pixels(t.spans.front().style);
    std::size_t lastSpan = SIZE_MAX;
    lines_.push_back({0, 0, 0});
    auto endLine = [&] {
        lines_.back().width = contentEnd;
        lines_.back().height = height > 0 ? height : lineHeight(lastPx);
        // The next line starts at the piece about to be added. A line with no pieces thus has the
        // same first index as its successor.
        lines_.push_back({pieces_.size(), 0, 0});
        x = contentEnd = height = 0;
    };

    for (std::size_t si = 0; si < t.spans.size(); ++si) {
        const TextSpan& span = t.spans[si];
        const int px = pixels(span.style);
        lastPx = px;
        for (std::size_t i = span.begin; i < span.end;) {
            if (text[i] == '\n') {
                endLine();
                ++i;
                continue;
            }
            std::size_t wordEnd = i;
            while (wordEnd < span.end && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
            std::size_t tokenEnd = wordEnd;
            while (tokenEnd < span.end && text[tokenEnd] == ' ') ++tokenEnd;
            const float wordWidth = width(i, wordEnd, px, span.style);
            // Trailing spaces don't count towards the fit, and a word at x = 0 stays however wide
            // it is. In a width of 100, a 60 pixel word and a 5 pixel space put the pen at 65; a
            // 50 pixel word would reach 115, so it moves down and the line's width stays 60.
            if (x > 0 && wordWidth > 0 && x + wordWidth > maxWidth) endLine();

            // Adjacent tokens of the same span on the same line join into one piece. The check
            // against the line's first piece stops a wrapped word from joining the line above.
            const bool extend = !pieces_.empty() && pieces_.size() > lines_.back().first && lastSpan == si &&
                                pieces_.back().end == i;
            if (extend) {
                pieces_.back().end = tokenEnd;
            } else {
                pieces_.push_back({i, tokenEnd, si, {x, 0}, px});
            }
            lastSpan = si;
            if (wordWidth > 0) contentEnd = x + wordWidth;
            x += width(i, tokenEnd, px, span.style);
            height = std::max(height, lineHeight(px));
            i = tokenEnd;
        }
    }
    lines_.back().width = contentEnd;
    lines_.back().height = height > 0 ? height : lineHeight(lastPx);

    float total = 0;
    for (const Line& l : lines_) total += l.height;
    // The y axis points up, so lines are placed downwards from the top. With 40 pixels of text in
    // a height of 100, a middle anchor leaves 60 * 0.5 = 30 above it.
    float top = rect.max.y - (rect.size().y - total) * VerticalFraction(t.alignment);
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& l = lines_[li];
        const std::size_t end = li + 1 < lines_.size() ? lines_[li + 1].first : pieces_.size();
        const float left = rect.min.x + (rect.size().x - l.width) * HorizontalFraction(t.alignment);
        for (std::size_t p = l.first; p < end; ++p) {
            TextPiece& piece = pieces_[p];
            // Runs of a line share its bottom, so a larger word does not push smaller ones up.
            piece.topLeft = {left + piece.topLeft.x, top - l.height + lineHeight(piece.pixelSize)};
        }
        top -= l.height;
    }
}

}  // namespace qw
