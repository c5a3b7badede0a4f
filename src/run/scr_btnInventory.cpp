#include "run/scr_btnInventory.hpp"

#include "platform/core/registry.hpp"
#include "shared/instance.hpp"

scr_btnInventory* scr_btnInventory::instance() {
    return qw::InstanceOf<scr_btnInventory>();
}

void scr_btnInventory::Register() {
    qw::Registry::Type<scr_btnInventory>("scr_btnInventory");
}

qw::Toggle* scr_btnInventory::Toggle() {
    scr_btnInventory* self = instance();
    if (!self) return nullptr;
    if (!self->marketToggle) self->marketToggle = self->GetComponent<qw::Toggle>();
    return self->marketToggle.get();
}

void scr_btnInventory::Start() {
    marketToggle = GetComponent<qw::Toggle>();
}
