/*
 * ActivateSuperFX runs on each enable, for a power-up bought earlier, and on OnActivating, for one
 * bought while the object lives. The event names no product, so the flag is read each time;
 * nothing here switches the effect off.
 */
#include "market/scr_powerUpSuperFX.hpp"

#include "market/market_flags.hpp"
#include "market/scr_buy.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"

QW_COMPONENT(scr_powerUpSuperFX) {
    type.QW_FIELD(ID).QW_FIELD(prtcl_super).QW_METHOD(ActivateSuperFX);
}

void scr_powerUpSuperFX::Start() {
    scr_buy::OnActivating.Add(this, &scr_powerUpSuperFX::ActivateSuperFX);
}

void scr_powerUpSuperFX::OnEnable() {
    ActivateSuperFX();
}

void scr_powerUpSuperFX::OnDestroy() {
    scr_buy::OnActivating.Remove(this, &scr_powerUpSuperFX::ActivateSuperFX);
}

void scr_powerUpSuperFX::ActivateSuperFX() {
    if (!PowerUpBought(ID)) return;
    if (qw::GameObject* fx = prtcl_super.get()) fx->SetActive(true);
}
