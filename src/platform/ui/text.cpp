#include "platform/ui/text.hpp"

#include <algorithm>
#include <functional>

#include "platform/assets/message_catalog.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/text_style.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

float Text::sizeFactor = 1;

namespace {

// The style of a label drawn `exact` screen pixels large in a rectangle `width` pixels wide;
// `k` is what the raster is scaled by.
TextStyle StyleAt(const Text& t, float exact, float width, float& k) {
    const float raster = std::min(QuantiseTextSize(exact), static_cast<float>(TextCache::kMaxPixelSize));
    k = exact / raster;
    TextStyle s;
    s.font = t.font.name;
    s.fontSize = static_cast<float>(t.fontSize);
    s.pixelSize = raster;
    s.richText = t.richText;
    s.alignment = static_cast<TextAlignment>(static_cast<int>(t.alignment) % 3);
    s.lineSpacing = t.lineSpacing;
    s.wrapWidth = width / k;
    return s;
}

}  // namespace

void Text::Draw(UiPainter& painter, const Rect& screenRect, float scale) const {
    const Color c = drawColor();
    if (text.empty() || fontSize <= 0 || c.a <= 0) return;
    const float natural = static_cast<float>(fontSize) * scale;
    const float exact = natural * sizeFactor;
    if (exact < 1) return;
    // Rasterised at a nearby standard size and drawn scaled, like labels in the world.
    float k = 1;
    TextStyle s = StyleAt(*this, exact, screenRect.width, k);
    s.color = c;
    s.translate = translate;

    const std::size_t hash = std::hash<std::string>{}(text);
    if (fit_.textHash != hash || fit_.width != screenRect.width || fit_.height != screenRect.height ||
        fit_.exact != exact || fit_.sizeFactor != sizeFactor ||
        fit_.generation != MessageCatalog::Generation()) {
        fit_ = {hash, screenRect.width, screenRect.height, exact, sizeFactor, MessageCatalog::Generation(), 1,
                false};
        Vector2 shown = painter.MeasureText(s, text) * k;
        float kSource = 1;
        TextStyle source = StyleAt(*this, natural, screenRect.width, kSource);
        source.translate = false;
        const Vector2 own = painter.MeasureText(source, text) * kSource;
        const float roomW = std::max(screenRect.width, own.x);
        // A source text on one line keeps its translation to the height of one: a title's box is
        // often taller than the ribbon it sits on.
        const bool oneLine = own.y < 1.6f * natural;
        const float roomH = oneLine ? own.y : std::max(screenRect.height, own.y);
        if (oneLine && shown.y > roomH) {
            // ... and on one line too: smaller on one line reads better than smaller still on two.
            fit_.oneLine = true;
            s.wrapWidth = 0;
            shown = painter.MeasureText(s, text) * k;
        }
        if (shown.x > roomW) fit_.shrink = std::min(fit_.shrink, roomW / shown.x);
        if (shown.y > roomH) fit_.shrink = std::min(fit_.shrink, roomH / shown.y);
    }
    if (fit_.oneLine) s.wrapWidth = 0;
    const Vector2 a = AnchorPoint(alignment);
    painter.DrawText(s, text, {screenRect.x + a.x * screenRect.width, screenRect.y + a.y * screenRect.height},
                     a, k * fit_.shrink);
}

}  // namespace qw

QW_COMPONENT(qw::Text, qw::Graphic) {
    type.QW_FIELD(text).QW_FIELD(font).QW_FIELD(fontSize).QW_FIELD(alignment).QW_FIELD(richText).QW_FIELD(
        lineSpacing);
}
