/*
 * Checks the balance each frame and shows one of two objects depending on whether it is -1.
 */
#include "menu/scr_calculatingCarrots.hpp"

#include "platform/core/component_registration.hpp"
#include "profile/scr_playerProfile.hpp"

void scr_calculatingCarrots::Update() {
    const bool calculating = scr_playerProfile::carrots == -1;
    // Acting only on a change leaves the objects' active state alone in between.
    if (calculating == calculatingFlag) return;
    if (qw::GameObject* group = GRP_start.get()) group->SetActive(!calculating);
    if (qw::GameObject* label = lbl_calculating.get()) label->SetActive(calculating);
    calculatingFlag = calculating;
}

QW_COMPONENT(scr_calculatingCarrots) {
    type.QW_FIELD(calculatingFlag).QW_FIELD(GRP_start).QW_FIELD(lbl_calculating);
}
