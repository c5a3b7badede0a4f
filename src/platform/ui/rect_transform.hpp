#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

// Where an interface object sits inside its parent's rectangle, in canvas units (reference
// pixels). Anchors are fractions of the parent's size; equal anchors pin a point (an edge, a
// corner, the centre), different ones stretch with the parent. The anchored position is the
// object's local position: the offset of its pivot from the anchors' reference point, so code
// that moves the object's transform moves it on the canvas. Local scale scales about the pivot;
// rotation is not laid out.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};  // size minus the anchored span of the parent

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The rectangle inside a parent rectangle, both in the parent's space.
    static Rect Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);
    Rect PlaceIn(const Rect& parent) const;
};

}  // namespace qw
