#pragma once
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/ui_assets.hpp"
#include "platform/ui/ui_rect.hpp"

namespace qw {

// What the widgets draw with. Positions are screen pixels with the origin at the bottom left;
// sizes of text are whole pixels.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    // The sprite stretched over the rectangle and tinted; no sprite fills the rectangle.
    virtual void DrawSprite(const UiRect& rect, const SpriteRef& sprite, Color color) = 0;
    // The sprite's natural size in pixels, (0, 0) when it has none.
    virtual Vector2 SpriteSize(const SpriteRef& sprite) = 0;
    virtual Vector2 MeasureText(std::string_view text, const FontRef& font, int pixelSize,
                                const TextStyle& style) = 0;
    virtual float LineHeight(const FontRef& font, int pixelSize) = 0;
    virtual void DrawText(std::string_view text, const FontRef& font, int pixelSize, const TextStyle& style,
                          Vector2 topLeft) = 0;
};

}  // namespace qw
