#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

void Image::Draw(UiPainter& painter, const Rect& screenRect, float /*scale*/) const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    Rect r = screenRect;
    if (preserveAspect && !sprite.empty()) {
        const Vector2 natural = painter.SpriteSize(sprite);
        if (natural.x > 0 && natural.y > 0 && r.width > 0 && r.height > 0) {
            const float k = std::min(r.width / natural.x, r.height / natural.y);
            const Vector2 mid = r.center();
            r = {mid.x - natural.x * k * 0.5f, mid.y - natural.y * k * 0.5f, natural.x * k, natural.y * k};
        }
    }
    painter.DrawSprite(r, sprite, c);
}

void Image::Register() {
    Registry::Type<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace qw
