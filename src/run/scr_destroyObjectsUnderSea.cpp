#include "run/scr_destroyObjectsUnderSea.hpp"

#include "platform/core/component_registration.hpp"
#include "run/chain_activation.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_destroyObjectsUnderSea) {
    type.QW_METHOD(checkDestroy);
}

void scr_destroyObjectsUnderSea::OnEnable() {
    // Calls end when the object is switched off, so each activation schedules afresh.
    CancelInvoke("checkDestroy");
    InvokeRepeating("checkDestroy", kEvery, kEvery);
}

void scr_destroyObjectsUnderSea::checkDestroy() {
    const scr_player* bunny = scr_player::instance();
    if (!bunny) return;
    if (transform().position().y < bunny->transform().position().y - kBelow)
        SetActiveWithDescendants(gameObject(), false);
}
