/*
 * Computes a rectangle inside its parent from anchors, pivot, offset and size. The offset has no
 * field here: it is the x and y of the transform's local position, which PlaceIn reads afresh at
 * each call.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform().localPosition();
    // Keeps z, which the two-dimensional position does not carry.
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // Equal anchors leave sizeDelta alone as the size. Anchors 0 and 1 in a 400 wide parent at x
    // 0, with sizeDelta -40, give 360; pivot 0.5 and no offset then put x at 200 - 180 = 20.
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Vector2 at = reference + anchoredPosition;
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::PlaceIn(const Rect& parent) const {
    return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition(), sizeDelta);
}

}  // namespace qw

QW_COMPONENT(qw::RectTransform) {
    type.QW_FIELD(anchorMin).QW_FIELD(anchorMax).QW_FIELD(pivot).QW_FIELD(sizeDelta).Property(
        "anchoredPosition", &Self::anchoredPosition, &Self::SetAnchoredPosition);
}
