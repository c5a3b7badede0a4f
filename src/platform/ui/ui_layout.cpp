/*
 * Turns the object trees under the active canvases into one flat list of nodes with screen
 * rectangles. A depth-first walk hands down the parent's rectangle in canvas units, the mapping to
 * the screen and the index of the nearest selectable, which puts a parent before its children.
 * Build and BuildCanvas both start the list afresh, and Find and Draw read whatever was built
 * last, so a build has to come first, while its objects still live.
 */
#include "platform/ui/ui_layout.hpp"

#include <cmath>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace qw {

namespace {
constexpr Color kPressedShade{0.8f, 0.8f, 0.8f, 1};
constexpr float kPressedScale = 0.94f;
}  // namespace

UiLayout::UiLayout() {
    nodes_.reserve(512);
    canvases_.reserve(8);
}

void UiLayout::Build(World& world, Vector2 screen) {
    nodes_.clear();
    canvases_.clear();
    // Only root objects are asked for a Canvas; one deeper in a hierarchy gets no pass of its own.
    for (GameObject* root : world.roots())
        if (Canvas* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases_.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->overlayOrder < canvases_[j - 1]->overlayOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* c : canvases_) AddCanvas(*c, screen);
}

void UiLayout::BuildCanvas(Canvas& canvas, Vector2 screen) {
    nodes_.clear();
    AddCanvas(canvas, screen);
}

void UiLayout::AddCanvas(Canvas& canvas, Vector2 screen) {
    const Rect area = canvas.ScreenArea(screen);
    const Vector2 size{area.width, area.height};
    const float k = Canvas::ScaleFor(size, canvas.referenceResolution);
    const Rect root = Canvas::RootRect(size, canvas.referenceResolution);
    // With k = 2 and area.x = 100, a point at x = 30 in canvas units lands on pixel 160.
    const UiMapping toScreen{{k, k}, {area.x, area.y}};
    for (GameObject* child : canvas.gameObject().children()) Visit(*child, root, toScreen, -1, area);
}

void UiLayout::Visit(GameObject& object, const Rect& parent, const UiMapping& toScreen, int owner,
                     const Rect& area) {
    // Children are reached only through their parent's visit, so this drops the whole subtree.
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
    // Scaling about the pivot keeps that point still: under scale 2 and offset 0, halving about x
    // = 100 gives scale 1 and offset 100, and the point still maps to 200.
    const UiMapping mine = toScreen.ScaledAbout(at, {s.x, s.y});

    UiNode n;
    n.object = &object;
    n.rect = mine.Apply(local);
    n.scale = std::fabs(mine.scale.y);
    n.graphic = object.GetComponent<Graphic>();
    n.selectable = object.GetComponent<Selectable>();
    // The size before push_back is the index this node is about to get, so a selectable owns
    // itself and a nested one takes over from the outer one.
    n.owner = n.selectable ? static_cast<int>(nodes_.size()) : owner;
    n.area = area;
    nodes_.push_back(n);
    // Children are placed in the unscaled rectangle, because the mapping already carries this
    // object's scale; passing n.rect would apply it twice.
    for (GameObject* child : object.children()) Visit(*child, local, mine, n.owner, area);
}

const UiNode* UiLayout::Find(const GameObject& object) const {
    for (const UiNode& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

void UiLayout::Draw(UiPainter& painter) const {
    // A target graphic may stand anywhere in the list, even before its widget, so every state is
    // shown before the first picture is drawn.
    for (const UiNode& n : nodes_)
        if (n.selectable) n.selectable->ShowState();
    for (const UiNode& n : nodes_) {
        if (!n.graphic || !n.graphic->isActiveAndEnabled()) continue;
        const Selectable* owner =
            n.owner >= 0 ? nodes_[static_cast<std::size_t>(n.owner)].selectable : nullptr;
        const bool pressed = owner && owner->ShowsPressed();
        // The widget's target shows its state by its tint; the pictures inside it (an icon, its
        // words, the arrow of a steering area) darken with it.
        if (owner && &owner->gameObject() != n.object && owner->targetGraphic.get() != n.graphic)
            n.graphic->SetTint(pressed ? kPressedShade : Color::white());
        if (!pressed) {
            n.graphic->Draw(painter, n.rect, n.scale);
            continue;
        }
        // Pressed in: each picture a little smaller about its own centre.
        const Vector2 c = n.rect.center();
        // A 100 by 50 picture becomes 94 by 47, moved in by 3 and 1.5 on each side. The scale
        // passed to Draw shrinks with it, since a label takes its text size from that and not from
        // the rectangle.
        const Rect in{c.x - n.rect.width * kPressedScale * 0.5f, c.y - n.rect.height * kPressedScale * 0.5f,
                      n.rect.width * kPressedScale, n.rect.height * kPressedScale};
        n.graphic->Draw(painter, in, n.scale * kPressedScale);
    }
}

}  // namespace qw
