#include "platform/input/input.hpp"

#include <cmath>

namespace qw {

InputState& Input::state() {
    static InputState s;
    return s;
}

void InputState::Withhold() {
    touches = {};
    touchCount = 0;
    keys = {};
    keysDown = {};
    keysUp = {};
    mouseHeld = mouseDown = mouseUp = false;
    keyboardAxis = gamepadAxis = 0;
}

void InputState::BeginFrame() {
    keysDown.fill(false);
    keysUp.fill(false);
    mouseDown = mouseUp = false;
    lastKeyDown = 0;
    // Ended and canceled touches are gone; the rest stand still until a device moves them.
    int w = 0;
    for (int i = 0; i < touchCount; ++i) {
        Touch t = touches[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        touches[static_cast<std::size_t>(w++)] = t;
    }
    touchCount = w;
}

void InputState::SetTouch(int fingerId, Vector2 position, TouchPhase phase) {
    for (int i = 0; i < touchCount; ++i) {
        Touch& t = touches[static_cast<std::size_t>(i)];
        if (t.fingerId != fingerId) continue;
        // A touch that began this frame keeps saying so even if it also moved.
        if (!(t.phase == TouchPhase::Began && phase == TouchPhase::Moved)) t.phase = phase;
        t.position = position;
        return;
    }
    if (touchCount >= kMaxTouches) return;
    touches[static_cast<std::size_t>(touchCount++)] = {fingerId, position, phase};
}

void InputState::PressKey(KeyCode k) {
    auto i = static_cast<std::size_t>(k);
    if (!keys[i]) keysDown[i] = true;
    keys[i] = true;
}

void InputState::ReleaseKey(KeyCode k) {
    auto i = static_cast<std::size_t>(k);
    if (keys[i]) keysUp[i] = true;
    keys[i] = false;
}

float Input::GetAxis(std::string_view name) {
    if (name != "Horizontal") return 0;
    const InputState& s = state();
    // A script's axis stands until the script changes it, whatever the devices say.
    float v = s.keyboardAxis;
    if (std::fabs(s.gamepadAxis) > std::fabs(v)) v = s.gamepadAxis;
    if (s.scriptedAxisSet) v = s.scriptedAxis;
    if (std::isnan(v)) return 0;
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace qw
