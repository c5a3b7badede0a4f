/*
 * Moves the panel by its toggle, easing to destination while on and back to originalPosition while
 * off, then deactivates its own object. Activating the panel sets the shared
 * scr_sceneManager::gameMode to market, and deactivating it sets ingame.
 */
#include "market/scr_market.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "run/scr_sceneManager.hpp"

namespace {
constexpr float kCloseDelay = 0.5f;

qw::Vector3 EaseToward(qw::Vector3 from, qw::Vector3 to, float fraction) {
    // The clamp stops a long frame from overshooting: speed 8 over 0.2 s gives 1.6, taken as 1,
    // which lands on the target.
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}
}  // namespace

QW_COMPONENT(scr_market) {
    type.QW_FIELD(destination)
        .QW_FIELD(speed)
        .QW_FIELD(originalPosition)
        .QW_FIELD(tgl_market)
        .QW_FIELD(carrotMarket)
        .QW_FIELD(timerOff);
}

void scr_market::OnEnable() {
    scr_sceneManager::gameMode = mode::market;
    if (qw::GameObject* shop = carrotMarket.get()) shop->SetActive(true);
}

void scr_market::Start() {
    if (qw::GameObject* t = tgl_market.get()) marketToggle = t->GetComponent<qw::Toggle>();
    // Replaces any stored originalPosition, so the panel must stand at its closed place when Start
    // runs.
    originalPosition = transform().localPosition();
}

void scr_market::Update() {
    const float dt = qw::Time::deltaTime();
    const float now = qw::Time::time();
    qw::Transform& t = transform();
    qw::Toggle* toggle = marketToggle.get();
    // From the keyboard: Space or Enter starts as the start button does; Escape closes it alike.
    if (toggle && toggle->isOn() && toggle->IsInteractable() &&
        (qw::Input::GetKeyDown(qw::KeyCode::Space) || qw::Input::GetKeyDown(qw::KeyCode::Return) ||
         qw::Input::GetKeyDown(qw::KeyCode::Escape)))
        toggle->SetIsOn(false);
    if (toggle && toggle->isOn()) {
        t.SetLocalPosition(EaseToward(t.localPosition(), destination, speed * dt));
        // Renewed each frame while on, so the closing delay counts from the last frame the toggle
        // was on.
        timerOff = now;
    } else {
        t.SetLocalPosition(EaseToward(t.localPosition(), originalPosition, 1.5f * speed * dt));
        // The delay leaves time for the ease out to be seen; deactivating then runs OnDisable,
        // which starts play.
        if (now > timerOff + kCloseDelay) gameObject().SetActive(false);
    }
}

void scr_market::OnDisable() {
    scr_sceneManager::gameMode = mode::ingame;
}
