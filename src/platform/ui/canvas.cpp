#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/render/render_context.hpp"
#include "platform/ui/context_painter.hpp"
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
    if (!c || !c->isActiveAndEnabled()) return {0, 0, screen.x, screen.y};
    return c->pixelRect();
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
    context.Clip({});
}

}  // namespace qw

QW_COMPONENT(qw::Canvas) {
    type.QW_FIELD(referenceResolution).QW_FIELD(worldCamera).Field<int>("sortingOrder", &Self::overlayOrder);
}
