#pragma once
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "run/autoplay_plan.hpp"

namespace qw {
class GameObject;
}

// --autoplay: closes the market shortly after the run scene starts, then steers the bunny each
// frame toward the next platform it can reach, through the input the player would use.
class AutoplayBot : public qw::EngineSystem {
  public:
    AutoplayBot();

    void BeginFrame(qw::Engine& engine) override;
    void SceneLoaded(qw::Engine& engine) override;

  private:
    std::vector<PlatformSpot> platforms_;
    long framesInScene_ = 0;
    bool marketClosed_ = false;
    int lastSteer_ = 0;
    float groundY_ = 0;

    void CollectPlatforms(const qw::GameObject& object);
};
