#include "run/scr_speedometer.hpp"

#include <array>
#include <charconv>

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
    if (qw::GameObject* number = gameObject().FindChild("levelPlate/lbl_level"))
        levelText_ = number->GetComponent<qw::Text>();
    GameEvents::SpeedGaugeAwake.Raise();
}

void scr_speedometer::Start() {
    GameEvents::SpeedGaugeStarted.Raise();
    // The run's first level is set above without the gauge's own update, which the fill's scene
    // look already matches; the number must follow it too.
    ShowLevelNumber();
}

void scr_speedometer::SpeedometerValue() {
    const float level = static_cast<float>(speedLvl);
    if (qw::Slider* gauge = sld_speed.get()) gauge->SetValue(level);
    if (qw::Image* fill = fillImage.get())
        fill->color = {level / kMaxSpeedLevel, 1 - level / kMaxSpeedLevel, 0.25f, 1};
    ShowLevelNumber();
}

void scr_speedometer::ShowLevelNumber() {
    // The level as a number too, not told by the fill's colour alone.
    qw::Text* number = levelText_.get();
    if (!number) return;
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), speedLvl).ptr;
    number->text.assign(digits.data(), end);
}

void scr_speedometer::SpeedAnnouncement() {
    SpeedometerValue();
    if (qw::GameObject* label = speedLbl.get()) label->SetActive(true);
    if (qw::AudioSource* sound = GetComponent<qw::AudioSource>()) sound->Play();
}
