#pragma once
#include "platform/engine/engine_system.hpp"

// --autoplay in the menu: presses what a player heading for a run would, at a player's pace: the
// touch control on the first start's choice, the daily bonus claim, then start.
class AutoplayMenu : public qw::EngineSystem {
  public:
    void BeginFrame(qw::Engine& engine) override;
    void SceneLoaded(qw::Engine& engine) override;

  private:
    long framesInScene_ = 0;
    long lastPress_ = 0;
    bool idle_ = false;  // a scene without the menu: nothing to press until the next load
};
