/*
 * Keeps the one input state that devices and scripts write and the game reads through Input. Each
 * frame starts with BeginFrame, which drops the last frame's edges; the setters then add the new
 * ones. So a press shows in keysDown for one frame, while keys holds until the release.
 */
#include "platform/input/input.hpp"

namespace qw {

InputState& Input::state() {
    static InputState s;
    return s;
}

// Held keys are cleared without setting keysUp, so a release that comes later finds the key
// already up and reports nothing.
void InputState::Withhold() {
    touches = {};
    touchCount = 0;
    keys = {};
    keysDown = {};
    keysUp = {};
    mouseHeld = mouseDown = mouseUp = false;
    steering.Withhold();
}

void InputState::BeginFrame() {
    keysDown.fill(false);
    keysUp.fill(false);
    mouseDown = mouseUp = false;
    lastKeyDown = 0;
    // Ended and canceled touches are gone; the rest stand still until a device moves them.
    int w = 0;
    // Compacts in place: w never passes i, so with an ended touch in slot 0 and a moved one in
    // slot 1, the second lands in slot 0 and the count becomes 1.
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
    // With all ten slots taken a new finger is dropped; known fingers still update above.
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
    return name == "Horizontal" ? state().steering.Horizontal() : 0;
}

}  // namespace qw
