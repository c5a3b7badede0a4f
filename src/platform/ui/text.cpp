#include "platform/ui/text.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

void Text::Draw(UiPainter& painter, const UiRect& screenRect, float scale) const {
    const Color c = drawColor();
    const TextStyle base{c, fontSize, false, false};
    Cache& k = cache_;
    // A colour change alone (a fade, a tint) keeps the lines; only the span styles are refreshed.
    const bool same = k.valid && k.source == text && k.fontName == font.name && k.alignment == alignment &&
                      k.lineSpacing == lineSpacing && k.richText == richText && k.size == screenRect.size() &&
                      k.scale == scale && k.base.size == base.size;
    if (!same || !(k.base == base)) {
        if (richText) {
            ParseRichText(text, base, k.plain, k.spans);
        } else {
            k.plain = text;
            k.spans.clear();
            if (!k.plain.empty()) k.spans.push_back({0, k.plain.size(), base});
        }
    }
    if (!same) {
        // Laid out at the origin, so a label that only moves keeps its lines.
        k.layout.Run({k.plain, k.spans, font, alignment, lineSpacing}, {{0, 0}, screenRect.size()}, scale,
                     painter);
        k.source = text;
        k.fontName = font.name;
        k.alignment = alignment;
        k.lineSpacing = lineSpacing;
        k.richText = richText;
        k.size = screenRect.size();
        k.scale = scale;
        k.valid = true;
    }
    k.base = base;
    if (c.a <= 0) return;
    const std::string_view plain(k.plain);
    for (const TextPiece& p : k.layout.pieces())
        painter.DrawText(plain.substr(p.begin, p.end - p.begin), font, p.pixelSize, k.spans[p.span].style,
                         p.topLeft + screenRect.min);
}

void Text::Register() {
    Registry::Type<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace qw
