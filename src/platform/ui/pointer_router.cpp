/*
 * Carries each press from the pointer to a widget and remembers it until the same finger lifts.
 * Route turns touches, or the mouse in their place, into Down and Up. Down asks WidgetAt for a
 * target and falls back to the world only when no widget or blocking graphic is there; Up releases
 * the remembered widget and clicks it if it is still the one under the pointer. Presses are kept
 * as handles and resolved at each use, since a widget may go away while it is held.
 */
#include "platform/ui/pointer_router.hpp"

#include "platform/core/component.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_layout.hpp"

namespace qw {

namespace {

// The nearest selectable above a pressed picture that can take the press (a label or an icon
// inside a button presses the button).
Selectable* InteractableAncestor(GameObject* o) {
    // Starts at the object itself, and passes over a selectable that isn't interactable, so an
    // enabled one further up can still take the press.
    for (; o; o = o->parent())
        if (Selectable* s = o->GetComponent<Selectable>(); s && s->IsInteractable()) return s;
    return nullptr;
}

// The widget whose cover holds the object: its words or its tile beside it.
Selectable* CoveringWidget(const UiLayout& layout, const GameObject& object) {
    for (const UiNode& n : layout.nodes())
        if (n.selectable && n.selectable->HasCover() && n.selectable->IsInteractable() &&
            n.selectable->Covers(object))
            return n.selectable;
    return nullptr;
}

// Gives null when no world is current, or when the handle no longer leads to a selectable; callers
// test for it.
Selectable* Resolve(Handle h) {
    World* w = World::current();
    return w ? dynamic_cast<Selectable*>(w->ResolveComponent(h)) : nullptr;
}

}  // namespace

PointerRouter::PointerRouter() = default;

// Walks the nodes from last to first, because later ones are drawn on top. The first node that
// yields a widget or blocks ends the search.
Selectable* PointerRouter::WidgetAt(const UiLayout& layout, Vector2 point, bool* blocked) {
    if (blocked) *blocked = false;
    const auto& nodes = layout.nodes();
    // A widget's hit area is all of it that shows: its own rectangle, the pictures under it (its
    // icon, its words) and the cover its owner gave it.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.Contains(point) || !it->area.Contains(point)) continue;
        if (it->selectable && it->selectable->IsInteractable()) return it->selectable;
        const bool showing = it->graphic && it->graphic->isActiveAndEnabled();
        // A pointer target ends the search either way: its ancestor or covering widget takes the
        // press, or nothing below may. Other graphics that find no widget let the search go on to
        // the nodes beneath.
        if (showing && it->graphic->raycastTarget) {
            if (Selectable* s = InteractableAncestor(it->object)) return s;
            if (Selectable* s = CoveringWidget(layout, *it->object)) return s;
            if (blocked) *blocked = true;
            return nullptr;
        }
        if (showing)
            if (Selectable* s = InteractableAncestor(it->object)) return s;
        if (Selectable* s = CoveringWidget(layout, *it->object)) return s;
    }
    return nullptr;
}

// Held widgets get PointerUp but no click, so none stays pressed once its press is dropped.
void PointerRouter::Clear() {
    for (Press& p : presses_) {
        if (!p.used) continue;
        if (Selectable* s = Resolve(p.widget)) s->PointerUp();
        p = {};
    }
}

// A touch that is only moving or resting gives false, as Route does nothing for those phases.
bool PointerRouter::HasEvents(const InputState& input) {
    if (input.mouseDown || input.mouseUp) return true;
    for (int i = 0; i < input.touchCount; ++i) {
        const TouchPhase p = input.touches[static_cast<std::size_t>(i)].phase;
        if (p == TouchPhase::Began || p == TouchPhase::Ended || p == TouchPhase::Canceled) return true;
    }
    return false;
}

PointerRouter::Press* PointerRouter::Find(int finger) {
    for (Press& p : presses_)
        if (p.used && p.finger == finger) return &p;
    return nullptr;
}

PointerRouter::Press* PointerRouter::FreeSlot() {
    for (Press& p : presses_)
        if (!p.used) return &p;
    return nullptr;
}

void PointerRouter::Route(const InputState& input, const UiLayout& layout, const WorldPick& pickWorld) {
    bool fingerZero = false;
    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& t = input.touches[static_cast<std::size_t>(i)];
        // Counted in any phase: a resting finger 0 also keeps the mouse out, else one press could
        // be handled twice under the same id.
        fingerZero = fingerZero || t.fingerId == 0;
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position, layout, pickWorld);
                break;
            case TouchPhase::Ended:
                Up(t.fingerId, t.position, layout, true);
                break;
            case TouchPhase::Canceled:
                Up(t.fingerId, t.position, layout, false);
                break;
            default:
                break;
        }
    }
    if (fingerZero) return;
    const Vector2 mouse = input.mousePosition.xy();
    if (input.mouseDown) Down(0, mouse, layout, pickWorld);
    if (input.mouseUp) Up(0, mouse, layout, true);
}

void PointerRouter::Down(int finger, Vector2 at, const UiLayout& layout, const WorldPick& pickWorld) {
    // A finger that goes down again without having been lifted starts over.
    if (Press* old = Find(finger)) {
        if (Selectable* s = Resolve(old->widget)) s->PointerUp();
        *old = {};
    }
    bool blocked = false;
    // A widget takes the press whole; the world pick below runs only if none was found.
    if (Selectable* s = WidgetAt(layout, at, &blocked)) {
        if (Press* slot = FreeSlot()) *slot = {true, finger, s->handle()};
        s->PointerDown();
        return;
    }
    if (blocked || !pickWorld) return;
    GameObject* hit = pickWorld(at);
    if (!hit || !hit->activeInHierarchy()) return;
    // By index: a handler may add components to the object.
    const auto& comps = hit->components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->isActiveAndEnabled()) comps[i]->OnMouseDown();
}

void PointerRouter::Up(int finger, Vector2 at, const UiLayout& layout, bool click) {
    Press* p = Find(finger);
    if (!p) return;
    // Looked up before the slot is emptied, and the slot is emptied before the widget is called,
    // so a handler that calls Clear doesn't release this press again.
    Selectable* pressed = Resolve(p->widget);
    *p = {};
    if (!pressed) return;
    pressed->PointerUp();
    // Tested after PointerUp, against the layout at release. Sliding off a button and letting go
    // releases it without a click; sliding back first still clicks. A cancelled touch passes false
    // and never clicks.
    if (click && pressed->IsInteractable() && WidgetAt(layout, at) == pressed) pressed->PointerClick();
}

}  // namespace qw
