#include "run/scr_speedLbl.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "run/profile_link.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"

namespace {
int SpeedLevelNow() {
    const scr_speedometer* gauge = scr_speedometer::instance();
    return gauge ? gauge->speedLvl : 0;
}
void Show(qw::Ref<qw::GameObject>& o, bool on) {
    if (qw::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void scr_speedLbl::Register() {
    qw::Registry::Type<scr_speedLbl>("scr_speedLbl")
        .Field("speed", &scr_speedLbl::speed)
        .Field("limitL", &scr_speedLbl::limitL)
        .Field("speedUp", &scr_speedLbl::speedUp)
        .Field("fullSpeed", &scr_speedLbl::fullSpeed);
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
    const float step = (speed - static_cast<float>(SpeedLevelNow())) * qw::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().rotation() * qw::Vector3{step, 0, 0});
}
