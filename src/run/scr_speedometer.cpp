#include "run/scr_speedometer.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "run/speed_table.hpp"
#include "shared/game_events.hpp"
#include "shared/instance.hpp"

scr_speedometer* scr_speedometer::instance() {
    return qw::InstanceOf<scr_speedometer>();
}

QW_COMPONENT(scr_speedometer) {
    type.QW_FIELD(speedLbl).QW_FIELD(speedLvl).QW_METHOD(SpeedometerValue).QW_METHOD(SpeedAnnouncement);
}

void scr_speedometer::Awake() {
    sld_speed = GetComponent<qw::Slider>();
    if (qw::GameObject* fill = gameObject().FindChild("Fill Area/Fill"))
        fillImage = fill->GetComponent<qw::Image>();
    GameEvents::SpeedGaugeAwake.Raise();
}

void scr_speedometer::Start() {
    GameEvents::SpeedGaugeStarted.Raise();
}

void scr_speedometer::SpeedometerValue() {
    const float level = static_cast<float>(speedLvl);
    if (qw::Slider* gauge = sld_speed.get()) gauge->SetValue(level);
    if (qw::Image* fill = fillImage.get())
        fill->color = {level / kMaxSpeedLevel, 1 - level / kMaxSpeedLevel, 0.25f, 1};
}

void scr_speedometer::SpeedAnnouncement() {
    SpeedometerValue();
    if (qw::GameObject* label = speedLbl.get()) label->SetActive(true);
    if (qw::AudioSource* sound = GetComponent<qw::AudioSource>()) sound->Play();
}
