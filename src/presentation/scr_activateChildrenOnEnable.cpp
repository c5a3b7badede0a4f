/*
 * Switches on the object and its entire subtree whenever it is enabled, walking depth first with
 * each parent before its children.
 */
#include "presentation/scr_activateChildrenOnEnable.hpp"

#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_activateChildrenOnEnable) {}

namespace {
void ActivateAll(qw::Transform& t) {
    t.gameObject().SetActive(true);
    for (int i = 0; i < t.childCount(); ++i) ActivateAll(t.GetChild(i));
}
}  // namespace

void scr_activateChildrenOnEnable::OnEnable() {
    ActivateAll(transform());
}
