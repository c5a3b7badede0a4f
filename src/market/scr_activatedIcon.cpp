/*
 * Reads the flag at Start only, so a later purchase does not undo the dimming here.
 */
#include "market/scr_activatedIcon.hpp"

#include "market/market_flags.hpp"
#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_activatedIcon) {
    type.QW_FIELD(ID);
}

void scr_activatedIcon::Start() {
    if (!PowerUpBought(ID)) SetMarkColor(gameObject(), {0.25f, 0.25f, 0.25f, 0.25f});
}
