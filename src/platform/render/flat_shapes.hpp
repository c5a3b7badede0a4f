#pragma once
// Flat filled shapes drawn straight to the renderer, for screens that have no sprites of their own.
// Rectangles are in screen pixels from the bottom left, like the rest of RenderContext.
#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

class RenderContext;

// Corners rounded by `radius` (clamped to half the shorter side).
void FillRoundedRect(RenderContext& context, const Rect& rect, float radius, Color color);
// The same with a dark edge `outline` pixels wide inside the rectangle.
void FillOutlinedRoundedRect(RenderContext& context, const Rect& rect, float radius, float outline,
                             Color fill, Color edge);
void FillCircle(RenderContext& context, Vector2 centre, float radius, Color color);
// A bar from a to b, `width` thick, with square ends.
void FillBar(RenderContext& context, Vector2 a, Vector2 b, float width, Color color);
// A triangle, corners in any order.
void FillTriangle(RenderContext& context, Vector2 a, Vector2 b, Vector2 c, Color color);

}  // namespace qw
