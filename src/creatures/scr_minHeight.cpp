/*
 * Switches its object off on enabling while BunnyScore, 0 without a bunny, is below minScore.
 */
#include "creatures/scr_minHeight.hpp"

#include "creatures/pickup_rules.hpp"
#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_minHeight) {
    type.QW_FIELD(minScore);
}

void scr_minHeight::OnEnable() {
    if (BunnyScore() < minScore) gameObject().SetActive(false);
}
