#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/toggle.hpp"

// The carrot market panel: eases in while its toggle is on, eases out and closes when it goes off.
// While the panel is up the run waits in the market; closing it starts (or resumes) play.
class scr_market : public qw::Component {
  public:
    qw::Vector3 destination;
    float speed = 8;
    qw::Vector3 originalPosition;
    qw::Ref<qw::GameObject> tgl_market;
    qw::Ref<qw::Toggle> marketToggle;
    qw::Ref<qw::GameObject> carrotMarket;
    float timerOff = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
