#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// A backdrop that stays in view vertically.
class scr_followCameraY : public qw::Component {
  public:
    qw::Ref<qw::GameObject> cameraTransform;  // the main camera's object, cached before the first frame

    void Start() override;
    void Update() override;
};
