#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace qw {
class Renderer;
}

// Spins about its own z axis while some camera can see it.
class scr_rotate : public qw::Component {
  public:
    float speed = 90;  // degrees per second

    void Start() override;
    void Update() override;

  private:
    qw::Transform* pUpTransform = nullptr;
    qw::Ref<qw::Renderer> renderer;
};
