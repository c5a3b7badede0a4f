/*
 * Collects laid-out objects into a flat list, parents first, and draws from it. Each AddTree
 * appends to what is there, so the trees of several canvases gather in the order of the calls
 * until Clear empties the list.
 */
#include "platform/ui/ui_node_list.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace qw {

UiNodeList::UiNodeList() {
    nodes_.reserve(512);
}

// The root gets no node itself: it only lends its rectangle and mapping to its children.
void UiNodeList::AddTree(GameObject& root, const Rect& rootRect, const UiMapping& toScreen) {
    for (GameObject* child : root.children()) Visit(*child, rootRect, toScreen);
}

void UiNodeList::Visit(GameObject& object, const Rect& parent, const UiMapping& toScreen) {
    if (!object.activeInHierarchy()) return;
    Rect local;
    Vector2 pivot{0.5f, 0.5f};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        local = rt->PlaceIn(parent);
        pivot = rt->pivot;
    } else {
        // A plain object stretches over its parent, moved by its local position.
        local = RectTransform::Place(parent, {0, 0}, {1, 1}, pivot, object.transform().localPosition().xy(),
                                     {0, 0});
    }
    const Vector3 s = object.transform().localScale();
    const Vector2 at{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
    // The mapping gathers the scales on the way down: an object at 0.5 inside one at 0.5 is drawn
    // at a quarter of the canvas scale.
    const UiMapping mine = toScreen.ScaledAbout(at, {s.x, s.y});

    UiNode n;
    n.object = &object;
    n.rect = mine.Apply(local);
    // A mirrored object has a negative scale, but its graphic needs a positive size.
    n.scale = std::fabs(mine.scale.y);
    n.graphic = object.GetComponent<Graphic>();
    n.selectable = object.GetComponent<Selectable>();
    nodes_.push_back(n);
    for (GameObject* child : object.children()) Visit(*child, local, mine);
}

const UiNode* UiNodeList::Find(const GameObject& object) const {
    for (const UiNode& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

void UiNodeList::Draw(UiPainter& painter) const {
    // Tints are set in a pass of their own, as a widget's target may come earlier in the list than
    // the widget.
    for (const UiNode& n : nodes_)
        if (n.selectable) n.selectable->ShowState();
    for (const UiNode& n : nodes_)
        if (n.graphic && n.graphic->isActiveAndEnabled()) n.graphic->Draw(painter, n.rect, n.scale);
}

}  // namespace qw
