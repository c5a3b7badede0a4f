#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/render/render_context.hpp"
#include "platform/system/screen.hpp"
#include "platform/ui/context_painter.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/ui_layout.hpp"

namespace qw {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::RootRect(Vector2 screen, Vector2 reference) {
    const float k = ScaleFor(screen, reference);
    return {0, 0, screen.x / k, screen.y / k};
}

Rect Canvas::ScreenArea(Vector2 screen) const {
    const Camera* c = worldCamera.get();
    const Rect area = c && c->isActiveAndEnabled() ? c->pixelRect() : Rect{0, 0, screen.x, screen.y};
    return ClearOf(area, screen, Screen::safeInsets());
}

Rect Canvas::ClearOf(const Rect& area, Vector2 screen, const SafeInsets& insets) {
    if (insets.none()) return area;
    const float x0 = std::max(area.x, insets.left), y0 = std::max(area.y, insets.bottom);
    const float x1 = std::min(area.x + area.width, screen.x - insets.right);
    const float y1 = std::min(area.y + area.height, screen.y - insets.top);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Canvas::DrawOverlay(RenderContext& context) {
    // One layout serves every canvas in turn; it keeps its storage between frames.
    static UiLayout layout;
    const Vector2 screen{static_cast<float>(context.width()), static_cast<float>(context.height())};
    layout.BuildCanvas(*this, screen);
    // Laid out in its camera's view, and kept there: pages parked beside it must not show in the bars.
    context.Clip(ScreenArea(screen));
    ContextPainter painter(context);
    layout.Draw(painter);
    FocusNavigator::DrawMarker(painter, layout);
    context.Clip({});
}

}  // namespace qw

QW_COMPONENT(qw::Canvas) {
    type.QW_FIELD(referenceResolution).QW_FIELD(worldCamera).Field<int>("sortingOrder", &Self::overlayOrder);
}
