#pragma once
#include "platform/render/sprite_library.hpp"
#include "platform/ui/graphic.hpp"

namespace qw {

// A picture stretched over its rectangle, or a plain block of its colour without a sprite.
class Image : public Graphic {
  public:
    SpriteRef sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

    void Draw(UiPainter& painter, const Rect& screenRect, float scale) const override;

    static void Register();
};

}  // namespace qw
