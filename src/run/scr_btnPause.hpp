#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The pause toggle: on freezes game time and silences the game.
class scr_btnPause : public qw::Component {
  public:
    static scr_btnPause* instance();
    static void Register();
    // Read and set through the toggle, which fires PauseToggle; no pause toggle: never paused.
    static bool IsPaused();
    static void SetPaused(bool paused);
    static void FlipPause() { SetPaused(!IsPaused()); }

    qw::Ref<qw::GameObject> GRP_pause;

    void PauseToggle();

  private:
    float currentTimeScale = 1;
};
