#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/toggle.hpp"

// The menu's ghost switch: on, the best run's ghost races the player in the next runs.
class scr_btnGhost : public qw::Component {
  public:
    qw::Ref<qw::Toggle> ghostToggle;
    qw::SpriteRef toggleOn;
    qw::SpriteRef toggleOff;

    void Start() override;
    void Update() override;

    // The toggle's own change: stored at once.
    void GhostToggle();

  private:
    void ShowState();
    int seenChanges_ = 0;
};
