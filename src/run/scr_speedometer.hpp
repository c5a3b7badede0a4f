#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

// The speed gauge of the run screen. It shows the run's speed level and keeps the value shown in
// `speedLvl` for every reader; the bunny alone sets it (scr_player::SetSpeedLevel).
class scr_speedometer : public qw::Component {
  public:
    static scr_speedometer* instance();

    qw::Ref<qw::GameObject> speedLbl;
    int speedLvl = 0;
    qw::Ref<qw::Slider> sld_speed;
    qw::Ref<qw::Image> fillImage;

    void Awake() override;
    void Start() override;

    void SpeedometerValue();
    void SpeedAnnouncement();

  private:
    void ShowLevelNumber();
    qw::Ref<qw::Text> levelText_;  // the number on the plate beside the gauge
};
