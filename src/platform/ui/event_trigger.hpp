#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/ui_event.hpp"

namespace qw {

// Binds a press on its object's collider to calls in the scene file, for world objects that
// react to a tap through a method no code calls.
class EventTrigger : public Component {
  public:
    UiEvent<> onPointerDown;

    void OnMouseDown() override { onPointerDown.Invoke(); }
};

}  // namespace qw
