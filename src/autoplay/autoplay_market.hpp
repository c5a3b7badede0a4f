#pragma once
#include "platform/engine/engine_system.hpp"

// --autoplay-market buy: at the start of a run, presses the buy button of each power-up the
// balance can pay for, one every few frames, as a player shopping would. The autoplay bot closes
// the market afterwards.
class AutoplayMarket : public qw::EngineSystem {
  public:
    void BeginFrame(qw::Engine& engine) override;
    void SceneLoaded(qw::Engine& engine) override;

  private:
    long framesInScene_ = 0;
    bool done_ = false;
};
