#pragma once
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The rising water: its speed and the view size follow the bunny's height above the surface,
// and a bunny that drops close to the surface and gets away again scores a close call.
class scr_ctrlWater : public qw::Component {
  public:
    float speed = 0;
    float distance = 0;
    qw::Ref<qw::GameObject> surface;
    bool closeCallFlag = false;
    std::int32_t closeCalls = 0;
    qw::Ref<qw::GameObject> playerTransform;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The water stays level while the bunny is this high or lower.
    static constexpr float kStillUpTo = 60;
    static constexpr float kDepth = -2;

  private:
    void MeasureDistance();
    void FollowCamera(float cameraX, float y);
};
