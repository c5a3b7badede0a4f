#pragma once

namespace qw {

enum class CursorLockMode { None, Locked, Confined };

// The desktop pointer. State is kept even without a window so a window opened later, and the
// state dump, see what the game asked for.
class Cursor {
  public:
    static bool visible() { return state().visible; }
    static void SetVisible(bool visible);
    static CursorLockMode lockState() { return state().lockState; }
    static void SetLockState(CursorLockMode mode);

    // Pushes the current state to SDL; the window side calls it once its window exists.
    static void Apply();

    struct State {
        bool visible = true;
        CursorLockMode lockState = CursorLockMode::None;
    };
    static State& state();
};

}  // namespace qw
