/*
 * Holds at most one interstitial: a request destroys the old one, creates another from the
 * configured unit id and starts loading it, and showing does nothing until that load has finished.
 */
#include "services/scr_interstitialAd.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_ads.hpp"
#include "services/ad_config.hpp"
#include "shared/instance.hpp"

scr_interstitialAd* scr_interstitialAd::instance() {
    return qw::InstanceOf<scr_interstitialAd>();
}

void scr_interstitialAd::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = qw::ActiveAds::Mobile().CreateInterstitial(AdConfig::Active().interstitialUnitId);
    interstitial->LoadAd(qw::AdRequest{});
}

void scr_interstitialAd::ShowInterstitialAd() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void scr_interstitialAd::OnDestroy() {
    if (!interstitial) return;
    interstitial->Destroy();
    // With the pointer empty, a repeated OnDestroy or a late show does nothing.
    interstitial.reset();
}

QW_COMPONENT(scr_interstitialAd) {
    type.QW_METHOD(RequestInterstitial).QW_METHOD(ShowInterstitialAd);
}
