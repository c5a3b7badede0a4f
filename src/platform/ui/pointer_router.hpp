#pragma once
#include <array>
#include <functional>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/input/input.hpp"

namespace qw {

class GameObject;
class Selectable;
class UiLayout;
class World;

// Sends presses to what is under the pointer: first the topmost interactable widget, else the
// components of the topmost world collider (OnMouseDown). Widgets that are not interactable let
// the pointer through, unless a graphic marked as a pointer target lies above what is below.
// A click is a press and a release on the same widget, with the same finger.
class PointerRouter {
  public:
    // The topmost collider's object under a screen point, or null.
    using WorldPick = std::function<GameObject*(Vector2 screen)>;

    PointerRouter();
    // Handles this frame's touches; the mouse counts as finger 0 when no touch has that id.
    void Route(const InputState& input, const UiLayout& layout, const WorldPick& pickWorld);
    void Clear();
    // Whether this frame's input presses, releases or cancels anything.
    static bool HasEvents(const InputState& input);

    // The widget a press at this point reaches, or null; `blocked` tells whether a pointer target
    // stopped the press from going further.
    static Selectable* WidgetAt(const UiLayout& layout, Vector2 point, bool* blocked = nullptr);

  private:
    struct Press {
        bool used = false;
        int finger = 0;
        Handle widget;
    };
    std::array<Press, InputState::kMaxTouches + 1> presses_{};

    void Down(int finger, Vector2 at, const UiLayout& layout, const WorldPick& pickWorld);
    void Up(int finger, Vector2 at, const UiLayout& layout, bool click);
    Press* Find(int finger);
    Press* FreeSlot();
};

}  // namespace qw
