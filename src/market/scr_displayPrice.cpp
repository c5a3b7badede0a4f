/*
 * Writes the scr_buy's price into the Text on this same object once, at Start; a price changed
 * later is not shown.
 */
#include "market/scr_displayPrice.hpp"

#include <string>

#include "market/scr_buy.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"

QW_COMPONENT(scr_displayPrice) {
    type.QW_FIELD(txtMsh);
}

void scr_displayPrice::Start() {
    txtMsh = GetComponent<qw::Text>();
    const scr_buy* buy = gameObject().GetComponentInParent<scr_buy>();
    qw::Text* label = txtMsh.get();
    if (buy && label) label->text = std::to_string(buy->price);
}
