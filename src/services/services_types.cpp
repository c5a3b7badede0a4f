/*
 * Registers the components of the online services in one call.
 */
#include "services/services_types.hpp"

#include "services/scr_achievements.hpp"
#include "services/scr_services.hpp"

void RegisterServicesTypes() {
    scr_services::Register();
    scr_achievements::Register();
}
