#pragma once
#include "platform/core/component.hpp"

// The start button of the menu, also the game-over panel's play-again: counts the run, clears the
// per-run counters, reports the runs-started achievements and loads the run scene.
class scr_btn_start : public qw::Component {
  public:
    void UpdateTimesPlayed();
};
