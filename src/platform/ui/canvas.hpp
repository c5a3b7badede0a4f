#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_rect.hpp"

namespace qw {

// The root of a scene's interface, on a root object. Its children are laid out on a rectangle
// designed at the reference resolution and scaled by one factor so that the whole reference area
// fits the screen; the canvas then spans the full screen, wider or taller than the reference, so
// widgets anchored to an edge stay on that edge.
class Canvas : public Component {
  public:
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;  // canvases of a scene draw by this, then by hierarchy order

    // Screen pixels per canvas unit.
    static float ScaleFor(Vector2 screen, Vector2 reference);
    // The canvas rectangle in canvas units: the screen's size over the scale.
    static UiRect RootRect(Vector2 screen, Vector2 reference);

    static void Register();
};

}  // namespace qw
