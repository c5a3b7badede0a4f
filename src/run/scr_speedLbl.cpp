/*
 * Picks and slides the label that announces a speed level. Activation chooses between two objects
 * by the current level; Update then moves the label and switches it off once it is more than 10
 * units left of limitL, ready for the next activation.
 */
#include "run/scr_speedLbl.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"
#include "services/profile_link.hpp"

namespace {
int SpeedLevelNow() {
    const scr_speedometer* gauge = scr_speedometer::instance();
    return gauge ? gauge->speedLvl : 0;
}
void Show(qw::Ref<qw::GameObject>& o, bool on) {
    if (qw::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

QW_COMPONENT(scr_speedLbl) {
    type.QW_FIELD(speed).QW_FIELD(limitL).QW_FIELD(speedUp).QW_FIELD(fullSpeed);
}

void scr_speedLbl::OnEnable() {
    if (scr_sceneManager::gameMode == mode::ingame) transform().SetLocalPosition({32, 16, 76.9f});
    if (SpeedLevelNow() > 9) {
        Show(speedUp, false);
        Show(fullSpeed, true);
        ReportFullSpeedAnnounced();
    } else {
        Show(speedUp, true);
        Show(fullSpeed, false);
    }
}

void scr_speedLbl::Update() {
    const float limit = limitL ? limitL->transform().position().x : 0;
    if (transform().position().x < limit - 10) {
        gameObject().SetActive(false);
        return;
    }
    // With a negative speed, as by default, a higher level makes the slide faster: -40 at level 5
    // gives -45 units per second.
    const float step = (speed - static_cast<float>(SpeedLevelNow())) * qw::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().rotation() * qw::Vector3{step, 0, 0});
}
