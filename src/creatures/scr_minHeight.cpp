#include "creatures/scr_minHeight.hpp"

#include "platform/core/component_registration.hpp"
#include "creatures/pickup_rules.hpp"

QW_COMPONENT(scr_minHeight) {
    type.QW_FIELD(minScore);
}

void scr_minHeight::OnEnable() {
    if (BunnyScore() < minScore) gameObject().SetActive(false);
}
