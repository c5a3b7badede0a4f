#include "run/scr_btnPause.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "shared/instance.hpp"

scr_btnPause* scr_btnPause::instance() {
    return qw::InstanceOf<scr_btnPause>();
}

void scr_btnPause::Register() {
    qw::Registry::Type<scr_btnPause>("scr_btnPause")
        .Field("GRP_pause", &scr_btnPause::GRP_pause)
        .Method("PauseToggle", &scr_btnPause::PauseToggle);
}

bool scr_btnPause::IsPaused() {
    return false;
}

void scr_btnPause::SetPaused(bool) {}

void scr_btnPause::PauseToggle() {}
