#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/toggle.hpp"

// The pause toggle: on freezes game time and silences the game.
class scr_btnPause : public qw::Component {
  public:
    static scr_btnPause* instance();
    // Whether the run is paused; false without a pause toggle.
    static bool IsPaused();
    // Through the toggle, whose change runs PauseToggle.
    static void SetPaused(bool paused);
    static void FlipPause() { SetPaused(!IsPaused()); }

    qw::Ref<qw::GameObject> GRP_pause;
    qw::Ref<qw::Toggle> pauseToggle;
    qw::SpriteRef toggleOn;
    qw::SpriteRef toggleOff;

    void Start() override;

    void PauseToggle();

  private:
    float currentTimeScale = 1;
};
