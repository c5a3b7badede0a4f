#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace qw {

// A push button: a click runs its bound calls.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // A click as the pointer makes it: nothing happens while the button is not interactable or
    // not active.
    void Click();
    void PointerClick() override { Click(); }
};

}  // namespace qw
