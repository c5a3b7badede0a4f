#pragma once
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/screen_overlay.hpp"
#include "platform/system/screen.hpp"

namespace qw {

// The root of a scene's interface, on a root object, drawn over the cameras. Its children are
// laid out on a rectangle designed at the reference resolution and scaled by one factor so that
// the whole reference area fits the screen; the canvas then spans the full screen, wider or
// taller than the reference, so widgets anchored to an edge stay on that edge. Canvases draw by
// their sorting order ("sortingOrder" in files). Given a camera, the canvas lays out inside that
// camera's viewport instead, so an interface stays with a letterboxed view.
class Canvas : public ScreenOverlay {
  public:
    Vector2 referenceResolution{1080, 1920};
    Ref<Camera> worldCamera;

    // The screen pixels the canvas covers: its camera's viewport, or the whole screen, less what
    // a notch or a home bar covers.
    Rect ScreenArea(Vector2 screen) const;
    // The part of an area (screen pixels, y up as the layout's) clear of the screen's insets.
    static Rect ClearOf(const Rect& area, Vector2 screen, const SafeInsets& insets);

    // Screen pixels per canvas unit.
    static float ScaleFor(Vector2 screen, Vector2 reference);
    // The canvas rectangle in canvas units: the screen's size over the scale.
    static Rect RootRect(Vector2 screen, Vector2 reference);

    void DrawOverlay(RenderContext& context) override;
};

}  // namespace qw
