#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// The speed gauge of the run screen; it holds the run's speed level.
class scr_speedometer : public qw::Component {
  public:
    static scr_speedometer* instance();
    static void Register();

    qw::Ref<qw::GameObject> speedLbl;
    int speedLvl = 0;

    void Awake() override;
    void Start() override;

    void SpeedometerValue();
    void SpeedAnnouncement();
};
