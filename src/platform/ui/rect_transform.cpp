#include "platform/ui/rect_transform.hpp"

#include "platform/core/registry.hpp"

namespace qw {

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

UiRect RectTransform::Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 span = parent.size();
    const Vector2 lo{parent.min.x + anchorMin.x * span.x, parent.min.y + anchorMin.y * span.y};
    const Vector2 hi{parent.min.x + anchorMax.x * span.x, parent.min.y + anchorMax.y * span.y};
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Vector2 at = reference + anchoredPosition;
    const Vector2 min{at.x - pivot.x * size.x, at.y - pivot.y * size.y};
    return {min, min + size};
}

UiRect RectTransform::PlaceIn(const UiRect& parent) const {
    return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition(), sizeDelta);
}

void RectTransform::Register() {
    Registry::Type<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace qw
