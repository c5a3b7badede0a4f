/*
 * Lets widgets draw and measure through the painter interface alone, by passing each request on to
 * a render context held by reference or to the sprite library.
 */
#pragma once
#include "platform/ui/ui_painter.hpp"

namespace qw {

class RenderContext;

// Draws the widgets into the frame through the renderer's context.
class ContextPainter : public UiPainter {
  public:
    explicit ContextPainter(RenderContext& context) : context_(context) {}
    void DrawSprite(const Rect& rect, const SpriteRef& sprite, Color color) override;
    void DrawSliced(const Rect& rect, const SpriteRef& sprite, const SliceBorder& border, float pixelScale,
                    Color color) override;
    Vector2 SpriteSize(const SpriteRef& sprite) override;
    void DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                  float scale) override;
    Vector2 MeasureText(const TextStyle& style, std::string_view text) override;

  private:
    // Borrowed, not owned: the context must outlive this painter, and the reference can't be moved
    // to another one.
    RenderContext& context_;
};

}  // namespace qw
