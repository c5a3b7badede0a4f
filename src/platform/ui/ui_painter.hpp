#pragma once
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/slice_border.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/text_style.hpp"

namespace qw {

// What the widgets draw with, in screen pixels from the bottom-left corner. The game draws
// through the render context; tests record the calls.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    // The sprite stretched over the rectangle and tinted; no sprite fills the rectangle.
    virtual void DrawSprite(const Rect& rect, const SpriteRef& sprite, Color color) = 0;
    // The sprite cut in nine: its corners drawn `pixelScale` screen pixels per sprite pixel, its
    // edges and middle stretched to fill the rectangle. No sprite fills the rectangle.
    virtual void DrawSliced(const Rect& rect, const SpriteRef& sprite, const SliceBorder& border,
                            float pixelScale, Color color) = 0;
    // The sprite's natural size in pixels, (0, 0) when there is none.
    virtual Vector2 SpriteSize(const SpriteRef& sprite) = 0;
    // A label whose box has its anchor point (fractions from the bottom left) at `at`, drawn
    // `scale` times the size it is rasterised at.
    virtual void DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                          float scale) = 0;
    // The size a label takes at its raster size, in pixels; (0, 0) where the painter cannot tell.
    virtual Vector2 MeasureText(const TextStyle& style, std::string_view text) {
        (void)style;
        (void)text;
        return {};
    }
};

}  // namespace qw
