#include "run/scr_btnInventory.hpp"

#include "platform/core/registry.hpp"
#include "run/run_toggles.hpp"
#include "shared/instance.hpp"

scr_btnInventory* scr_btnInventory::instance() {
    return qw::InstanceOf<scr_btnInventory>();
}

void scr_btnInventory::Register() {
    qw::Registry::Type<scr_btnInventory>("scr_btnInventory");
}

qw::Toggle* scr_btnInventory::Toggle() {
    return LiveToggle(&scr_btnInventory::marketToggle);
}

void scr_btnInventory::Start() {
    marketToggle = GetComponent<qw::Toggle>();
}
