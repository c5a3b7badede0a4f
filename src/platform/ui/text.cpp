/*
 * Turns a label's fields and screen rectangle into one styled DrawText call, skipping labels that
 * are empty, fully transparent or under one pixel high. The anchor serves both as the point in the
 * rectangle and as the pivot handed to the painter.
 */
#include "platform/ui/text.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/text_style.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

void Text::Draw(UiPainter& painter, const Rect& screenRect, float scale) const {
    const Color c = drawColor();
    if (text.empty() || fontSize <= 0 || c.a <= 0) return;
    const float exact = static_cast<float>(fontSize) * scale;
    if (exact < 1) return;
    // Rasterised at a nearby standard size and drawn scaled, like labels in the world.
    const float raster = std::min(QuantiseTextSize(exact), static_cast<float>(TextCache::kMaxPixelSize));
    const float k = exact / raster;
    const Vector2 a = AnchorPoint(alignment);
    TextStyle s;
    s.font = font.name;
    s.fontSize = static_cast<float>(fontSize);
    s.pixelSize = raster;
    s.color = c;
    s.richText = richText;
    // Anchors run in rows of three, so the remainder is the column: MiddleRight is 5, and 5 % 3 =
    // 2.
    s.alignment = static_cast<TextAlignment>(static_cast<int>(alignment) % 3);
    s.lineSpacing = lineSpacing;
    // Wrapping is measured at raster size, before scaling by k: with k = 1.125, a 450 pixel
    // rectangle wraps at 400.
    s.wrapWidth = screenRect.width / k;
    painter.DrawText(s, text, {screenRect.x + a.x * screenRect.width, screenRect.y + a.y * screenRect.height},
                     a, k);
}

}  // namespace qw

QW_COMPONENT(qw::Text, qw::Graphic) {
    type.QW_FIELD(text).QW_FIELD(font).QW_FIELD(fontSize).QW_FIELD(alignment).QW_FIELD(richText).QW_FIELD(
        lineSpacing);
}
