#include "services/scr_services.hpp"

#include "platform/core/registry.hpp"

bool scr_services::gameServiceConnected = false;

void scr_services::Register() {
    qw::Registry::Static("scr_services.gameServiceConnected", &gameServiceConnected);
}
