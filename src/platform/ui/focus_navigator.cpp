#include "platform/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_painter.hpp"

namespace qw {

namespace {

bool Down(const InputState& input, KeyCode k) {
    return input.keysDown[static_cast<std::size_t>(k)];
}

// Reading order: rows from the top of the screen down, left to right in a row.
bool Before(const UiNode& a, const UiNode& b) {
    const Vector2 pa = a.rect.center(), pb = b.rect.center();
    const float rowTolerance = std::min(a.rect.height, b.rect.height) * 0.5f;
    if (std::fabs(pa.y - pb.y) > rowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
}

}  // namespace

Ref<Selectable>& FocusNavigator::Focused() {
    static Ref<Selectable> focused;
    return focused;
}

bool FocusNavigator::Wants(const InputState& input) const {
    if (Down(input, KeyCode::UpArrow) || Down(input, KeyCode::DownArrow)) return true;
    return Focused() && (Down(input, KeyCode::Return) || Down(input, KeyCode::Space));
}

void FocusNavigator::Handle(const InputState& input, const UiLayout& layout) {
    Selectable* current = Focused().get();
    const UiNode* here = nullptr;
    for (const UiNode& n : layout.nodes())
        if (current && n.selectable == current) here = &n;
    if (current && (!here || !current->IsInteractable())) {
        Focused() = {};
        current = nullptr;
        here = nullptr;
    }
    if (current && (Down(input, KeyCode::Return) || Down(input, KeyCode::Space))) {
        current->PointerClick();
        return;
    }
    const int step = Down(input, KeyCode::DownArrow) ? 1 : Down(input, KeyCode::UpArrow) ? -1 : 0;
    if (step == 0) return;
    // The next widget in reading order after the focused one (the first or the last without one).
    const UiNode* best = nullptr;
    for (const UiNode& n : layout.nodes()) {
        if (!n.selectable || !n.selectable->IsInteractable() || &n == here) continue;
        if (here && (step > 0 ? !Before(*here, n) : !Before(n, *here))) continue;
        if (!best || (step > 0 ? Before(n, *best) : Before(*best, n))) best = &n;
    }
    if (!best) {  // past the end: round to the other end
        for (const UiNode& n : layout.nodes()) {
            if (!n.selectable || !n.selectable->IsInteractable()) continue;
            if (!best || (step > 0 ? Before(n, *best) : Before(*best, n))) best = &n;
        }
    }
    if (best) Focused() = Ref<Selectable>(best->selectable);
}

void FocusNavigator::DrawMarker(UiPainter& painter, const UiLayout& layout) {
    const Selectable* current = Focused().get();
    if (!current || !current->IsInteractable()) return;
    for (const UiNode& n : layout.nodes()) {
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
