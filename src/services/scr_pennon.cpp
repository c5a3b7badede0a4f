/*
 * Owns one banner view at a time. A request drops the previous view, creates a new one at the
 * bottom of the screen and loads it; the load handler then shows it. Destruction unsubscribes
 * before the view is released.
 */
#include "services/scr_pennon.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_ads.hpp"
#include "services/ad_config.hpp"

void scr_pennon::RequestBanner() {
    // A banner still up from an earlier enabling would otherwise stay on the screen for good.
    DestroyBanner();
    bannerView = qw::ActiveAds::Mobile().CreateBanner(AdConfig::Active().bannerUnitId, qw::AdSize::Banner,
                                                      qw::AdPosition::Bottom);
    // Subscribed before LoadAd, so that a load finishing at once is not missed.
    bannerView->OnAdLoaded.Add(
        this, [this](qw::BannerView& sender, const qw::AdEventArgs& args) { OnAdLoaded(sender, args); });
    bannerView->LoadAd(qw::AdRequest{});
}

void scr_pennon::OnAdLoaded(qw::BannerView& sender, const qw::AdEventArgs&) {
    sender.OnAdLoaded.Remove(this);
    sender.Show();
}

void scr_pennon::OnDestroy() {
    DestroyBanner();
}

void scr_pennon::DestroyBanner() {
    if (!bannerView) return;
    bannerView->OnAdLoaded.Remove(this);
    bannerView->Destroy();
    bannerView.reset();
}

QW_COMPONENT(scr_pennon) {
    type.QW_METHOD(RequestBanner);
}
