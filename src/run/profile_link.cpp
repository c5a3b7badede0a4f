/*
 * Answers touch as the steering, whatever the device; both reports have empty bodies.
 */
#include "run/profile_link.hpp"

Steering CurrentSteering() {
    return Steering::touch;
}

void ReportMaxSpeedReached() {}

void ReportFullSpeedAnnounced() {}
