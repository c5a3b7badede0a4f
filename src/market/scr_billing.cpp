/*
 * Adds the button's amount to the profile's carrot balance when Purchase is called.
 */
#include "market/scr_billing.hpp"

#include "platform/core/component_registration.hpp"
#include "profile/scr_playerProfile.hpp"

QW_COMPONENT(scr_billing) {
    type.QW_FIELD(amount).QW_METHOD(Purchase);
}

void scr_billing::Purchase() {
    scr_playerProfile::AddCarrots(amount);
}
