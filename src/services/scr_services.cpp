#include "services/scr_services.hpp"

#include "platform/core/component_registration.hpp"

bool scr_services::gameServiceConnected = false;

QW_COMPONENT(scr_services) {
    type.QW_STATIC(gameServiceConnected);
}
