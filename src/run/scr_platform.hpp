#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// A platform of the chain: once the bunny is near, it builds exactly one successor from the pool.
class scr_platform : public qw::Component {
  public:
    bool builtNext = false;
    qw::Ref<qw::GameObject> nextPlatformOBJ;
    qw::Ref<qw::GameObject> playerTransform;
    // Switched on again when this platform builds its successor.
    std::vector<qw::Ref<qw::GameObject>> decor;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void CreateNextPlatform();

    // The successor is built once the platform is less than this far above the bunny.
    static constexpr float kBuildAhead = 20;

  private:
    qw::GameObject* bunny();
};
