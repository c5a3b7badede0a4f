#pragma once
#include <cstdint>
#include <vector>

#include "autoplay/autoplay_plan.hpp"
#include "platform/engine/engine_system.hpp"

namespace qw {
class Collider2D;
class GameObject;
}  // namespace qw
class scr_cloud;

// --autoplay: closes the market shortly after the run scene starts, then steers the bunny each
// frame toward the next platform it can reach, through the input the player would use.
class AutoplayBot : public qw::EngineSystem {
  public:
    AutoplayBot();

    void BeginFrame(qw::Engine& engine) override;
    void SceneLoaded(qw::Engine& engine) override;

  private:
    // The collider and cloud of an object, looked up once while no component comes or goes.
    struct Parts {
        std::uint32_t serial = 0;
        const qw::Collider2D* collider = nullptr;
        const scr_cloud* cloud = nullptr;
    };
    std::vector<PlatformSpot> platforms_;
    std::vector<Parts> parts_;  // by object slot
    std::uint64_t partsWorld_ = 0;
    std::uint64_t partsVersion_ = 0;
    long framesInScene_ = 0;
    bool marketClosed_ = false;
    int lastSteer_ = 0;
    float groundY_ = 0;

    void CollectPlatforms(const qw::GameObject& object);
    const Parts& PartsOf(const qw::GameObject& object);
};
