/*
 * Sets the particle system's sorting order to -2 once, at start, and does nothing without one.
 */
#include "presentation/scr_prtclBubbles.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/effects/particle_system.hpp"

QW_COMPONENT(scr_prtclBubbles) {}

void scr_prtclBubbles::Start() {
    if (qw::ParticleSystem* p = GetComponent<qw::ParticleSystem>()) p->sortingOrder = -2;
}
