/*
 * Copies the registered field to the particle system in Start, so changing the field later has no
 * effect there.
 */
#include "presentation/scr_prtclSortingOrder.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/effects/particle_system.hpp"

QW_COMPONENT(scr_prtclSortingOrder) {
    type.QW_FIELD(sortingOrder);
}

void scr_prtclSortingOrder::Start() {
    if (qw::ParticleSystem* p = GetComponent<qw::ParticleSystem>()) p->sortingOrder = sortingOrder;
}
