/*
 * Turns the item's frame green and changes its label if the power-up is already bought at Start; a
 * later purchase changes nothing here.
 */
#include "market/scr_activatePowerUp.hpp"

#include "market/market_flags.hpp"
#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_activatePowerUp) {
    type.QW_FIELD(ID).QW_FIELD(plaisio).QW_FIELD(lbl_activate);
}

void scr_activatePowerUp::Start() {
    if (!PowerUpBought(ID)) return;
    if (qw::GameObject* frame = plaisio.get()) SetMarkColor(*frame, {0.25f, 0.75f, 0.15f, 1});
    if (qw::Text* label = lbl_activate.get()) label->text = "activated";
}
