#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

void Image::Draw(UiPainter& painter, const UiRect& screenRect, float /*scale*/) const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    UiRect r = screenRect;
    if (preserveAspect && !sprite.empty()) {
        const Vector2 natural = painter.SpriteSize(sprite);
        const Vector2 box = r.size();
        if (natural.x > 0 && natural.y > 0 && box.x > 0 && box.y > 0) {
            const float k = std::min(box.x / natural.x, box.y / natural.y);
            const Vector2 half = natural * (k * 0.5f);
            const Vector2 mid = r.center();
            r = {mid - half, mid + half};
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
