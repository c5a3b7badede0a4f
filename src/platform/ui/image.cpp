/*
 * Draws an image either sliced, with its insets scaled to screen pixels, or simple, fitted to the
 * sprite's proportions on request. It also checks the slice multiplier read from files and
 * registers the fields.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/component_registration.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

std::optional<std::string> FieldTraits<PositiveFloat>::check(const json& j, const LoadContext&) {
    // The upper limit is compared as a double because assign later narrows the number to float.
    if (j.is_number() && j.get<double>() > 0 && j.get<double>() <= std::numeric_limits<float>::max())
        return std::nullopt;
    return "expected a number above 0";
}

void Image::Draw(UiPainter& painter, const Rect& screenRect, float scale) const {
    const Color c = drawColor();
    // Hidden graphics also stop here, as drawColor gives them a clear colour.
    if (c.a <= 0) return;
    if (imageType == ImageType::Sliced) {
        // Code may write the multiplier directly; files cannot set it to 0 or less.
        const float perPixel =
            pixelsPerUnitMultiplier.value > 0 ? scale / pixelsPerUnitMultiplier.value : scale;
        // With scale 2 and multiplier 4, perPixel is 0.5, so a 20 pixel inset covers 10 screen
        // pixels.
        painter.DrawSliced(screenRect, sprite, border, perPixel, c);
        return;
    }
    Rect r = screenRect;
    if (preserveAspect && !sprite.empty()) {
        const Vector2 natural = painter.SpriteSize(sprite);
        if (natural.x > 0 && natural.y > 0 && r.width > 0 && r.height > 0) {
            // A 200 by 100 sprite in a 100 by 100 rectangle gives k = min(0.5, 1) = 0.5 and is
            // drawn 100 by 50 about the same centre.
            const float k = std::min(r.width / natural.x, r.height / natural.y);
            const Vector2 mid = r.center();
            r = {mid.x - natural.x * k * 0.5f, mid.y - natural.y * k * 0.5f, natural.x * k, natural.y * k};
        }
    }
    painter.DrawSprite(r, sprite, c);
}

}  // namespace qw

QW_COMPONENT(qw::Image, qw::Graphic) {
    type.QW_FIELD(sprite)
        .QW_FIELD(preserveAspect)
        .QW_FIELD(imageType)
        .QW_FIELD(border)
        .QW_FIELD(pixelsPerUnitMultiplier);
}
