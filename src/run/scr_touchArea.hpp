#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/ui_event.hpp"

// One on-screen steering area. A press on it (a finger, the mouse, or the arrow key of its side)
// runs `onPress`, letting go runs `onRelease`. Its own widget takes the pointer.
class scr_touchArea : public qw::Component {
  public:
    int side = -1;  // -1 left (left arrow, A), +1 right (right arrow, D)
    qw::UiEvent<> onPress;
    qw::UiEvent<> onRelease;

    void Update() override;
    void OnDisable() override { held_ = false; }

    bool held() const { return held_; }

  private:
    bool held_ = false;
};
