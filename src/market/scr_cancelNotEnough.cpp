/*
 * A press switches both market groups on and the not-enough page off; an unset reference is
 * skipped and the others still switch.
 */
#include "market/scr_cancelNotEnough.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"

QW_COMPONENT(scr_cancelNotEnough) {
    type.QW_FIELD(GRP_store).QW_FIELD(GRP_items).QW_FIELD(GRP_notEnoughCarrots).QW_METHOD(OnMouseDown);
}

void scr_cancelNotEnough::OnMouseDown() {
    if (qw::GameObject* o = GRP_store.get()) o->SetActive(true);
    if (qw::GameObject* o = GRP_items.get()) o->SetActive(true);
    if (qw::GameObject* o = GRP_notEnoughCarrots.get()) o->SetActive(false);
}
