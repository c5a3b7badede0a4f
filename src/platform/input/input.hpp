#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/touch.hpp"
#include "platform/input/steering.hpp"

namespace qw {

// Pause is the player's pause key (Escape unless they chose another); the rest are fixed keys.
enum class KeyCode {
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    Space,
    Return,
    F11,
    Pause,
    Count
};

// What the devices said this frame. Devices, tests and scripts all write here; behaviours read
// it through Input.
struct InputState {
    static constexpr int kMaxTouches = 10;
    std::array<Touch, kMaxTouches> touches{};
    int touchCount = 0;
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys{}, keysDown{}, keysUp{};
    Vector3 mousePosition;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Steering steering;    // the keys', the gamepad's, the sensor's and scripts' share of the steering
    int lastKeyDown = 0;  // the scancode of a key first pressed this frame, any key; 0 for none

    // Clears the one-frame flags and advances touch phases; called before devices are polled.
    void BeginFrame();
    // Adds or updates a touch of that finger for this frame.
    void SetTouch(int fingerId, Vector2 position, TouchPhase phase);
    void PressKey(KeyCode k);
    void ReleaseKey(KeyCode k);
    // Leaves nothing of this frame's pointer, touches, keys or steering for the game: a modal
    // screen over it has taken them.
    void Withhold();
};

class Input {
  public:
    static InputState& state();
    static int touchCount() { return state().touchCount; }
    static Touch GetTouch(int i) { return state().touches.at(static_cast<std::size_t>(i)); }
    static Vector3 mousePosition() { return state().mousePosition; }
    static bool GetMouseButton(int button) { return button == 0 && state().mouseHeld; }
    static bool GetMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
    static bool GetMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
    static bool GetKey(KeyCode k) { return state().keys[static_cast<std::size_t>(k)]; }
    static bool GetKeyDown(KeyCode k) { return state().keysDown[static_cast<std::size_t>(k)]; }
    static bool GetKeyUp(KeyCode k) { return state().keysUp[static_cast<std::size_t>(k)]; }
    // "Horizontal": the steering's axis (Steering::Horizontal); other names read 0.
    static float GetAxis(std::string_view name);
    static const Steering& steering() { return state().steering; }
};

}  // namespace qw
