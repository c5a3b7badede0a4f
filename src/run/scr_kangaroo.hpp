#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The kangaroo ride's timer, on the bunny's own object: it ends the ride when its time is up.
class scr_kangaroo : public qw::Component {
  public:
    float timer = 0;
    float offsetTime = 0;
    bool gameHaltedFlag = false;
    qw::Ref<qw::GameObject> prtcl_kangarooPoof;

    void Start() override;
    void Update() override;
};
