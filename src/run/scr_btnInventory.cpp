/*
 * Finds the market toggle for other components, through the field filled at Start or earlier by
 * the first caller of Toggle.
 */
#include "run/scr_btnInventory.hpp"

#include "platform/core/component_registration.hpp"
#include "run/run_toggles.hpp"
#include "shared/instance.hpp"

scr_btnInventory* scr_btnInventory::instance() {
    return qw::InstanceOf<scr_btnInventory>();
}

QW_COMPONENT(scr_btnInventory) {}

qw::Toggle* scr_btnInventory::Toggle() {
    return LiveToggle(&scr_btnInventory::marketToggle);
}

void scr_btnInventory::Start() {
    marketToggle = GetComponent<qw::Toggle>();
}
