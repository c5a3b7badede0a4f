/*
 * Start finds the scr_moveGRP of the parent page and of the other page; a press flips the sign of
 * both, so pages set to opposite directions trade places.
 */
#include "market/scr_btnGRPitem.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

QW_COMPONENT(scr_btnGRPitem) {
    type.QW_FIELD(obj_matchingGRP).QW_METHOD(OnMouseDown);
}

void scr_btnGRPitem::Start() {
    if (qw::GameObject* page = gameObject().parent()) matchingGRP[0] = page->GetComponent<scr_moveGRP>();
    if (qw::GameObject* other = obj_matchingGRP.get()) matchingGRP[1] = other->GetComponent<scr_moveGRP>();
}

void scr_btnGRPitem::OnMouseDown() {
    const qw::GameObject* page = gameObject().parent();
    // Exact zero is reachable because scr_moveGRP sets x to 0 once within 0.5 units.
    if (!page || page->transform().position().x != 0) return;
    for (const qw::Ref<scr_moveGRP>& entry : matchingGRP)
        if (scr_moveGRP* grp = entry.get()) grp->moveDirection = -grp->moveDirection;
}
