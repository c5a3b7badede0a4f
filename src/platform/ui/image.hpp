#pragma once
#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_assets.hpp"

namespace qw {

// A picture stretched over its rectangle, or a plain block of its colour without a sprite.
class Image : public Graphic {
  public:
    SpriteRef sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

    void Draw(UiPainter& painter, const UiRect& screenRect, float scale) const override;

    static void Register();
};

}  // namespace qw
