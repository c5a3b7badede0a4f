#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace qw {

// Keeps a target in view: eases the camera's x/y toward the target plus an offset, inside limits.
class CameraFollow2D : public Component {
  public:
    Ref<GameObject> target;
    float damping = 0.15f;  // seconds to cover about 63 % of the gap; 0 snaps
    Vector2 offset;
    bool followX = true;
    bool followY = true;
    bool limitX = false;
    float minX = 0, maxX = 0;
    bool limitY = false;
    float minY = 0, maxY = 0;

    void LateUpdate() override;
    // Moves straight to where the camera should be (scene start, teleports).
    void Snap();

  private:
    Vector3 Goal() const;
};

}  // namespace qw
