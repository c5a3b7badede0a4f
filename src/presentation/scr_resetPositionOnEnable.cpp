/*
 * Records the local position in Awake, which has to run before the first OnEnable puts it back.
 */
#include "presentation/scr_resetPositionOnEnable.hpp"

#include "platform/core/component_registration.hpp"

QW_COMPONENT(scr_resetPositionOnEnable) {}

void scr_resetPositionOnEnable::Awake() {
    originalPosition = transform().localPosition();
}

void scr_resetPositionOnEnable::OnEnable() {
    transform().SetLocalPosition(originalPosition);
}
