#pragma once
// Fingers and the mouse as the game sees them: touches with small finger ids and phases, and
// the left mouse button as finger 0. A press and release that land in the same frame are
// spread over two frames, so a quick click or tap still shows its "began" frame.
#include <SDL_events.h>

#include <array>

#include "platform/input/input.hpp"
#include "platform/system/screen.hpp"

namespace qw {

// Window coordinates (points from the top left) to screen pixels from the bottom left.
Vector2 WindowToScreen(float x, float y, const ScreenState& screen);
// Touch coordinates (0 to 1 over the window, from the top left) to screen pixels.
Vector2 TouchToScreen(float x, float y, const ScreenState& screen);

class PointerInput {
  public:
    // After InputState::BeginFrame: the releases held back from the last frame.
    void BeginFrame(InputState& state);
    // Mouse button and motion, finger down, motion and up; other events are ignored.
    void Handle(InputState& state, const SDL_Event& event, const ScreenState& screen);
    // The mouse at a screen point, for devices and scripts alike; `realMouse` false for the mouse SDL
    // makes of a touch screen's first finger, which moves the pointer and its button only.
    void MousePressed(InputState& state, Vector2 at, bool realMouse = true);
    void MouseReleased(InputState& state, Vector2 at);
    void MouseMoved(InputState& state, Vector2 at, bool realMouse = true);
    // The system took the fingers away (the app went to the background).
    void CancelAll(InputState& state);

  private:
    struct Release {
        int fingerId = 0;
        Vector2 position;
        bool touch = false;  // a finger of the touch screen, not the mouse's finger 0
    };
    static constexpr int kMaxReleases = InputState::kMaxTouches + 1;
    std::array<Release, kMaxReleases> held_{};
    int heldCount_ = 0;
    bool mouseReleaseHeld_ = false;
    // The button as the device has it: a modal screen clears the frame's held state, which must not
    // lose the release that follows.
    bool mouseButton_ = false;
    bool mouseFinger_ = false;  // finger 0 is the desktop mouse's
    // SDL's finger ids are arbitrary; the game's are the smallest free numbers. A number stays
    // taken (used) until its release has been delivered, after SDL's finger is gone (down).
    std::array<SDL_FingerID, InputState::kMaxTouches> sdlFinger_{};
    std::array<bool, InputState::kMaxTouches> fingerUsed_{};
    std::array<bool, InputState::kMaxTouches> fingerDown_{};

    void MouseButton(InputState& state, const SDL_MouseButtonEvent& e, const ScreenState& screen);
    void FingerDown(InputState& state, SDL_FingerID id, Vector2 position);
    void FingerUp(InputState& state, SDL_FingerID id, Vector2 position);
    int GameFinger(SDL_FingerID id) const;
    void Deliver(InputState& state, const Release& release);
};

}  // namespace qw
