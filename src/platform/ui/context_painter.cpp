/*
 * Turns widget drawing calls into render context calls, with a plain filled rectangle standing in
 * when the sprite reference is empty. Text and its measuring pass straight through, while sprite
 * sizes come from the sprite library.
 */
#include "platform/ui/context_painter.hpp"

#include "platform/render/render_context.hpp"

namespace qw {

void ContextPainter::DrawSprite(const Rect& rect, const SpriteRef& sprite, Color color) {
    if (sprite.empty()) {
        context_.FillRect(rect, color);
        return;
    }
    SpriteQuad q;
    // The centre and the 0.5 pivot belong together: a rectangle at x 10, 40 wide, gives position
    // 30 and so covers 10 to 50 again.
    q.position = rect.center();
    q.size = {rect.width, rect.height};
    q.color = color;
    q.pivot = Vector2{0.5f, 0.5f};
    context_.DrawSprite(sprite, q);
}

void ContextPainter::DrawSliced(const Rect& rect, const SpriteRef& sprite, const SliceBorder& border,
                                float pixelScale, Color color) {
    if (sprite.empty()) {
        context_.FillRect(rect, color);
        return;
    }
    context_.DrawSliced(sprite, rect, border, pixelScale, color);
}

Vector2 ContextPainter::SpriteSize(const SpriteRef& sprite) {
    const SpriteInfo* info = SpriteLibrary::Find(sprite);
    // A sprite the library doesn't find gives a default Vector2 rather than an error.
    if (!info) return {};
    return {static_cast<float>(info->width), static_cast<float>(info->height)};
}

void ContextPainter::DrawText(const TextStyle& style, std::string_view text, Vector2 at, Vector2 anchor,
                              float scale) {
    context_.DrawText(style, text, at, anchor, 0, scale);
}

Vector2 ContextPainter::MeasureText(const TextStyle& style, std::string_view text) {
    return context_.MeasureText(style, text);
}

}  // namespace qw
