/*
 * Polls the bunny's flag each frame and recolours the icon only when it changes.
 */
#include "market/scr_activePowerUpIcon.hpp"

#include "market/market_flags.hpp"
#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_activePowerUpIcon) {
    type.QW_FIELD(ID);
}

void scr_activePowerUpIcon::Start() {
    // Unconditional: shown_ starts false, so Update alone would never hide an unbought icon.
    Show(PowerUpBought(ID));
}

void scr_activePowerUpIcon::Update() {
    const bool bought = PowerUpBought(ID);
    if (bought != shown_) Show(bought);
}

void scr_activePowerUpIcon::Show(bool on) {
    shown_ = on;
    SetMarkColor(gameObject(), on ? qw::Color::white() : qw::Color{1, 1, 1, 0});
}
