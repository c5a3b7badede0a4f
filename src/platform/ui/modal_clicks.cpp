/*
 * Pairs each release with the press remembered for the same finger or for the mouse, across
 * frames, and yields at most one click per call. A release with no remembered press yields
 * nothing, which is why Forget must run while the screen is down.
 */
#include "platform/ui/modal_clicks.hpp"

namespace qw {

std::optional<ModalClicks::Click> ModalClicks::Read(const InputState& input) {
    std::optional<Click> click;
    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& t = input.touches[static_cast<std::size_t>(i)];
        // The id is used as an index into fingers_, so one outside its range is skipped first.
        if (t.fingerId < 0 || t.fingerId >= InputState::kMaxTouches) continue;
        std::optional<Vector2>& pressed = fingers_[static_cast<std::size_t>(t.fingerId)];
        if (t.phase == TouchPhase::Began) pressed = t.position;
        if (t.phase == TouchPhase::Canceled) pressed.reset();
        if (t.phase == TouchPhase::Ended) {
            // The first finished click wins; a later one in the same frame is dropped, yet its
            // press is still cleared.
            if (pressed && !click) click = Click{*pressed, t.position};
            pressed.reset();
        }
    }
    const Vector2 mouse = input.mousePosition.xy();
    // Stored before the release is tested, so a press and release within one frame still make a
    // click.
    if (input.mouseDown) mouse_ = mouse;
    if (input.mouseUp) {
        // The desktop mouse is also finger 0: its release is then the same click.
        if (mouse_ && !click) click = Click{*mouse_, mouse};
        mouse_.reset();
    }
    return click;
}

bool ModalClicks::Holds(const Rect& control) const {
    if (mouse_ && control.Contains(*mouse_)) return true;
    for (const std::optional<Vector2>& finger : fingers_)
        if (finger && control.Contains(*finger)) return true;
    return false;
}

void ModalClicks::Forget() {
    fingers_.fill(std::nullopt);
    mouse_.reset();
}

}  // namespace qw
