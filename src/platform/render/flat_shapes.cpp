/*
 * Turns simple shapes into coloured triangle fans for SDL. Each shape computes its corners with y
 * upward, Vertex flips them to SDL's y-down screen and DrawFan submits them. Circles and outlined
 * rectangles are built on FillRoundedRect, and shapes with no area or no alpha are mostly dropped
 * before any vertex is made.
 */
#include "platform/render/flat_shapes.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/render_context.hpp"

namespace qw {

namespace {

constexpr int kCornerSteps = 8;
// Eight steps need nine points per corner, both ends included, so the rim has 4 * 9 = 36 points.
constexpr int kRim = 4 * (kCornerSteps + 1);  // points around a rounded rectangle
constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A fan around the first vertex; no allocation, whatever the shape.
void DrawFan(RenderContext& context, const SDL_Vertex* vertices, int count) {
    // A fan of count vertices has count - 2 triangles. The largest here is a rounded rectangle
    // with 38 vertices, whose 36 triangles fill all 108 slots, so a shape with more points needs a
    // larger array.
    std::array<int, 3 * kRim> indices{};
    int n = 0;
    for (int i = 1; i + 1 < count; ++i) {
        indices[static_cast<std::size_t>(n++)] = 0;
        indices[static_cast<std::size_t>(n++)] = i;
        indices[static_cast<std::size_t>(n++)] = i + 1;
    }
    // Geometry without a texture uses the renderer's draw blend mode, which an earlier fill may
    // have left at none.
    SDL_SetRenderDrawBlendMode(context.sdl(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(context.sdl(), nullptr, vertices, count, indices.data(), n);
}

SDL_Vertex Vertex(const RenderContext& context, float x, float y, SDL_Color colour) {
    return SDL_Vertex{{x, static_cast<float>(context.height()) - y}, colour, {0, 0}};
}

}  // namespace

void FillRoundedRect(RenderContext& context, const Rect& rect, float radius, Color color) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const SDL_Color c = ToSdl(color);
    std::array<SDL_Vertex, kRim + 2> v{};
    int n = 0;
    const Vector2 centre = rect.center();
    v[static_cast<std::size_t>(n++)] = Vertex(context, centre.x, centre.y, c);
    // Corners counter-clockwise from the top right, each a quarter circle.
    const Vector2 corners[4] = {{rect.xMax() - radius, rect.yMax() - radius},
                                {rect.x + radius, rect.yMax() - radius},
                                {rect.x + radius, rect.y + radius},
                                {rect.xMax() - radius, rect.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= kCornerSteps; ++s) {
            // k picks the quarter turn and s the step within it: k = 1, s = 4 gives 1.5 * 90 = 135
            // degrees, the middle of the top left corner.
            const float a = (static_cast<float>(k) + static_cast<float>(s) / kCornerSteps) * kPi * 0.5f;
            v[static_cast<std::size_t>(n++)] =
                Vertex(context, corners[k].x + std::cos(a) * radius, corners[k].y + std::sin(a) * radius, c);
        }
    // v[0] is the centre, so v[1] is the first rim point; repeating it adds the last triangle of
    // the fan.
    v[static_cast<std::size_t>(n)] = v[1];  // close the rim
    ++n;
    DrawFan(context, v.data(), n);
}

void FillOutlinedRoundedRect(RenderContext& context, const Rect& rect, float radius, float outline,
                             Color fill, Color edge) {
    FillRoundedRect(context, rect, radius, edge);
    // The edge colour lies under the whole shape, so a translucent fill lets it show through. An
    // outline of half the shorter side or more leaves no inner area, and only the edge colour is
    // drawn.
    const Rect inner{rect.x + outline, rect.y + outline, rect.width - 2 * outline, rect.height - 2 * outline};
    FillRoundedRect(context, inner, std::max(0.0f, radius - outline), fill);
}

void FillCircle(RenderContext& context, Vector2 centre, float radius, Color color) {
    FillRoundedRect(context, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, color);
}

void FillBar(RenderContext& context, Vector2 a, Vector2 b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0 || width <= 0 || color.a <= 0) return;
    // Half the width along the bar's normal: from (0, 0) to (10, 0) with width 4, the corners lie
    // 2 above and 2 below the line.
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    const SDL_Color c = ToSdl(color);
    const std::array<SDL_Vertex, 4> v = {
        Vertex(context, a.x + nx, a.y + ny, c), Vertex(context, b.x + nx, b.y + ny, c),
        Vertex(context, b.x - nx, b.y - ny, c), Vertex(context, a.x - nx, a.y - ny, c)};
    DrawFan(context, v.data(), 4);
}

void FillTriangle(RenderContext& context, Vector2 a, Vector2 b, Vector2 c, Color color) {
    if (color.a <= 0) return;
    const SDL_Color k = ToSdl(color);
    const std::array<SDL_Vertex, 3> v = {Vertex(context, a.x, a.y, k), Vertex(context, b.x, b.y, k),
                                         Vertex(context, c.x, c.y, k)};
    DrawFan(context, v.data(), 3);
}

}  // namespace qw
