/*
 * Activates the banner object on Start, or does nothing when the reference is empty.
 */
#include "services/scr_GRPpennonBanners.hpp"

#include "platform/core/component_registration.hpp"

void scr_GRPpennonBanners::Start() {
    if (qw::GameObject* banner = androidBanner.get()) banner->SetActive(true);
}

QW_COMPONENT(scr_GRPpennonBanners) {
    type.QW_FIELD(androidBanner).QW_FIELD(iOSBanner);
}
