#include "platform/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

namespace {

bool Down(const InputState& input, KeyCode k) {
    return input.keysDown[static_cast<std::size_t>(k)];
}

void Take(InputState& input, KeyCode k) {
    input.keysDown[static_cast<std::size_t>(k)] = false;
}

// Reading order: rows from the top of the screen down, left to right in a row.
bool Before(const UiNode& a, const UiNode& b) {
    const Vector2 pa = a.rect.center(), pb = b.rect.center();
    const float rowTolerance = std::min(a.rect.height, b.rect.height) * 0.5f;
    if (std::fabs(pa.y - pb.y) > rowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
}

bool Under(const GameObject* object, const GameObject* panel) {
    if (!panel) return true;
    for (const GameObject* o = object; o; o = o->parent())
        if (o == panel) return true;
    return false;
}

std::vector<ModalPanel>& Panels() {
    static std::vector<ModalPanel> panels;
    return panels;
}

}  // namespace

void FocusNavigator::SetPanels(std::vector<ModalPanel> panels) {
    Panels() = std::move(panels);
}

const std::vector<ModalPanel>& FocusNavigator::panels() {
    return Panels();
}

Ref<Selectable>& FocusNavigator::Focused() {
    static Ref<Selectable> focused;
    return focused;
}

void FocusNavigator::Clear() {
    Focused() = {};
    open_.size_ = 0;
    known_.size_ = 0;
    resolved_ = false;
}

bool FocusNavigator::Wants(const InputState& input) const {
    if (Down(input, KeyCode::UpArrow) || Down(input, KeyCode::DownArrow)) return true;
    // Escape may close a panel, whether or not anything is focused.
    if (Down(input, KeyCode::Escape)) return true;
    return Focused() && (Down(input, KeyCode::Return) || Down(input, KeyCode::Space));
}

void FocusNavigator::Resolve(World& world, std::string_view scene) {
    if (resolved_) return;
    resolved_ = true;
    known_.size_ = 0;
    for (const ModalPanel& p : Panels()) {
        if (p.scene != scene || known_.size_ == known_.items.size()) continue;
        if (GameObject* o = world.FindByPath(p.path)) known_.items[known_.size_++] = {o, &p};
    }
}

const FocusNavigator::Known* FocusNavigator::Topmost(const std::vector<UiNode>& layout) const {
    // The panel drawn last is on top; the layout holds only what shows.
    const Known* top = nullptr;
    std::size_t topAt = 0;
    for (std::size_t k = 0; k < known_.size_; ++k) {
        const GameObject* panel = known_.items[k].object.get();
        if (!panel) continue;
        for (std::size_t i = 0; i < layout.size(); ++i)
            if (layout[i].object == panel && (!top || i > topAt)) {
                top = &known_.items[k];
                topAt = i;
            }
    }
    return top;
}

void FocusNavigator::Follow(const Known* top) {
    // Panels gone since: the focus goes back to where it was before each came.
    while (open_.size_ > 0) {
        Open& last = open_.items[open_.size_ - 1];
        const GameObject* panel = last.panel.get();
        if (panel && panel->activeInHierarchy()) break;
        Focused() = last.returnTo;
        last = {};
        --open_.size_;
    }
    GameObject* panel = top ? top->object.get() : nullptr;
    if (!panel || (open_.size_ > 0 && open_.items[open_.size_ - 1].panel.get() == panel)) return;
    if (open_.size_ == open_.items.size()) return;
    open_.items[open_.size_++] = {panel, Focused()};
    // A focus in use moves into the new panel: the next step finds its first widget.
    Focused() = {};
}

bool FocusNavigator::CloseTopmost(const Known& top) {
    GameObject* panel = top.object.get();
    if (!panel) return false;
    if (!top.rules->press.empty()) {
        GameObject* o = panel->FindChild(top.rules->press);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !o->activeInHierarchy() || !b->IsInteractable()) return false;
        b->Click();
        return true;
    }
    if (!top.rules->message.empty()) {
        SendMessage(*panel, top.rules->message);
        return true;
    }
    return false;
}

GameObject* FocusNavigator::topPanel() const {
    return open_.size_ > 0 ? open_.items[open_.size_ - 1].panel.get() : nullptr;
}

void FocusNavigator::Handle(InputState& input, const std::vector<UiNode>& layout, World& world,
                            std::string_view scene) {
    Resolve(world, scene);
    const Known* top = Topmost(layout);
    const bool hadFocus = static_cast<bool>(Focused());
    Follow(top);
    GameObject* panel = top ? top->object.get() : nullptr;

    if (top && Down(input, KeyCode::Escape)) {
        // Answered here, Escape does not also reach the game beneath (the menu would quit).
        if (CloseTopmost(*top)) Take(input, KeyCode::Escape);
        return;
    }
    Selectable* current = Focused().get();
    const UiNode* here = nullptr;
    for (const UiNode& n : layout)
        if (current && n.selectable == current) here = &n;
    if (current && (!here || !current->IsInteractable() || !Under(here->object, panel))) {
        Focused() = {};
        current = nullptr;
        here = nullptr;
    }
    if (current && (Down(input, KeyCode::Return) || Down(input, KeyCode::Space))) {
        current->PointerClick();
        // The press was the widget's: a screen that also starts on Return must not see it.
        Take(input, KeyCode::Return);
        Take(input, KeyCode::Space);
        return;
    }
    int step = Down(input, KeyCode::DownArrow) ? 1 : Down(input, KeyCode::UpArrow) ? -1 : 0;
    // A panel that took the focus from under the player offers its first widget at once.
    if (step == 0 && hadFocus && !Focused() && panel) step = 1;
    if (step == 0) return;
    auto candidate = [panel](const UiNode& n) {
        return n.selectable && n.selectable->IsInteractable() && Under(n.object, panel);
    };
    // The next widget in reading order after the focused one (the first or the last without one).
    const UiNode* best = nullptr;
    for (const UiNode& n : layout) {
        if (!candidate(n) || &n == here) continue;
        if (here && (step > 0 ? !Before(*here, n) : !Before(n, *here))) continue;
        if (!best || (step > 0 ? Before(n, *best) : Before(*best, n))) best = &n;
    }
    if (!best) {  // past the end: round to the other end
        for (const UiNode& n : layout) {
            if (!candidate(n)) continue;
            if (!best || (step > 0 ? Before(n, *best) : Before(*best, n))) best = &n;
        }
    }
    if (best) Focused() = Ref<Selectable>(best->selectable);
}

void FocusNavigator::DrawMarker(UiPainter& painter, const std::vector<UiNode>& layout) {
    const Selectable* current = Focused().get();
    if (!current || !current->IsInteractable()) return;
    for (const UiNode& n : layout) {
        if (n.selectable != current) continue;
        // A frame in two tones, seen on light and dark alike.
        const Rect r = n.rect;
        const float t = std::max(3.0f, 6.0f * n.scale);
        const SpriteRef none;
        for (const auto& [grow, color] :
             {std::pair{2 * t, Color{0.10f, 0.06f, 0.08f, 1}}, std::pair{t, Color{1, 0.9f, 0.2f, 1}}}) {
            const Rect o{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
            painter.DrawSprite({o.x, o.y, o.width, t}, none, color);
            painter.DrawSprite({o.x, o.yMax() - t, o.width, t}, none, color);
            painter.DrawSprite({o.x, o.y, t, o.height}, none, color);
            painter.DrawSprite({o.xMax() - t, o.y, t, o.height}, none, color);
        }
        return;
    }
}

}  // namespace qw
