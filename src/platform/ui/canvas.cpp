/*
 * Lays out a tree of interface nodes in its camera's part of the screen and draws it over the
 * frame. DrawOverlay finds that area, has LayOut fill a shared node list with it, then paints the
 * nodes and the focus marker under one clip.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/render/render_context.hpp"
#include "platform/render/view_area.hpp"
#include "platform/system/screen.hpp"
#include "platform/ui/context_painter.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/ui_node_list.hpp"

namespace qw {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference) {
    // The fallback of 1 also keeps RootRect from dividing by zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::RootRect(Vector2 screen, Vector2 reference) {
    const float k = ScaleFor(screen, reference);
    // The smaller ratio fits the whole reference, and the other axis gains room: a 1600x1200
    // screen with an 800x400 reference gives a scale of 2 and a root of 800x600.
    return {0, 0, screen.x / k, screen.y / k};
}

Rect Canvas::ScreenArea(Vector2 screen) const {
    return ViewArea::Of(worldCamera.get(), screen).clear;
}

Rect Canvas::ClearOf(const Rect& area, Vector2 screen, const SafeInsets& insets) {
    return ViewArea::ClearOf(area, screen, insets);
}

void Canvas::LayOut(UiNodeList& into, Vector2 screen) {
    const Rect area = ScreenArea(screen);
    const Vector2 size{area.width, area.height};
    // The scale comes from the camera's area, not the full screen, and the area's corner becomes
    // the offset.
    const float k = ScaleFor(size, referenceResolution);
    into.AddTree(gameObject(), RootRect(size, referenceResolution), {{k, k}, {area.x, area.y}}, area);
}

void Canvas::DrawOverlay(RenderContext& context) {
    // One list serves every canvas in turn; it keeps its storage between frames.
    static UiNodeList nodes;
    const Vector2 screen{static_cast<float>(context.width()), static_cast<float>(context.height())};
    // The static list still holds the nodes of the canvas drawn before.
    nodes.Clear();
    LayOut(nodes, screen);
    // Laid out in its camera's view, and kept there: pages parked beside it must not show in the bars.
    context.Clip(ScreenArea(screen));
    ContextPainter painter(context);
    nodes.Draw(painter);
    // Drawn after the nodes, so that they cannot cover the marker.
    FocusNavigator::DrawMarker(painter, nodes.nodes());
    context.Clip({});
}

}  // namespace qw

QW_COMPONENT(qw::Canvas) {
    // The member overlayOrder is registered under the name "sortingOrder".
    type.QW_FIELD(referenceResolution).QW_FIELD(worldCamera).Field<int>("sortingOrder", &Self::overlayOrder);
}
