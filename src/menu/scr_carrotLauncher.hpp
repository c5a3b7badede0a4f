#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// Sends a copy of a carrot up from below the menu every few seconds, at a random spot along its
// width; each copy gives itself its push.
class scr_carrotLauncher : public qw::Component {
  public:
    qw::Ref<qw::GameObject> carrot;
    float firstDelay = 1;
    float interval = 2.5f;
    float halfWidth = 6;

    void Start() override;

    void Launch();
};
