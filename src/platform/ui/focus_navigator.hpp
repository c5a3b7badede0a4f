#pragma once
// Keyboard and pad reach to every widget: Up and Down move a focus through the interactable
// widgets on the screen, in reading order; Return or Space presses the focused one. Nothing is
// focused until Up or Down is first pressed, so pointer play sees no change. The focused widget
// is marked by a frame drawn over it.
#include "platform/core/ref.hpp"
#include "platform/ui/selectable.hpp"

namespace qw {

struct InputState;
class UiLayout;
class UiPainter;

class FocusNavigator {
  public:
    // Whether this frame's keys ask anything of the focus (so the layout must be built).
    bool Wants(const InputState& input) const;
    // Moves the focus or presses the focused widget.
    void Handle(const InputState& input, const UiLayout& layout);
    // The frame around the focused widget, when it is in the layout (each canvas draws its own).
    static void DrawMarker(UiPainter& painter, const UiLayout& layout);
    void Clear() { Focused() = {}; }
    static Selectable* focused() { return Focused().get(); }

  private:
    // One focus for the screen, which every canvas reads when it draws.
    static Ref<Selectable>& Focused();
};

}  // namespace qw
