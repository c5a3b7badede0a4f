/*
 * Finds where a camera's picture lies on the screen and which part of it the insets leave free.
 * Both Main overloads end in Of.
 */
#include "platform/render/view_area.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"

namespace qw {

ViewArea ViewArea::Of(const Camera* camera, Vector2 screen) {
    ViewArea v;
    v.whole = camera && camera->isActiveAndEnabled() ? camera->pixelRect() : Rect{0, 0, screen.x, screen.y};
    v.clear = ClearOf(v.whole, screen, Screen::safeInsets());
    return v;
}

ViewArea ViewArea::Main(Vector2 screen) {
    return Of(Camera::main(), screen);
}

ViewArea ViewArea::Main() {
    return Main({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

// Insets count from the screen's edges, not the area's: an area starting at x 100 loses nothing to
// a left inset of 40. Sizes stop at zero.
Rect ViewArea::ClearOf(const Rect& area, Vector2 screen, const SafeInsets& insets) {
    if (insets.none()) return area;
    const float x0 = std::max(area.x, insets.left), y0 = std::max(area.y, insets.bottom);
    const float x1 = std::min(area.x + area.width, screen.x - insets.right);
    const float y1 = std::min(area.y + area.height, screen.y - insets.top);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace qw
