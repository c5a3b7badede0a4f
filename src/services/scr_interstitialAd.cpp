#include "services/scr_interstitialAd.hpp"

#include "platform/core/component_registration.hpp"
#include "shared/instance.hpp"

scr_interstitialAd* scr_interstitialAd::instance() {
    return qw::InstanceOf<scr_interstitialAd>();
}

QW_COMPONENT(scr_interstitialAd) {
    type.QW_METHOD(ShowInterstitialAd);
}

void scr_interstitialAd::ShowInterstitialAd() {}
