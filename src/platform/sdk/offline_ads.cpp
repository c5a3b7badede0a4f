/*
 * Supplies inert banners and interstitials whose calls accept their arguments and do nothing, so
 * OnAdLoaded is never raised from here.
 */
#include "platform/sdk/offline_ads.hpp"

namespace qw {

namespace {

class OfflineBanner final : public BannerView {
  public:
    void LoadAd(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class OfflineInterstitial final : public InterstitialAd {
  public:
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

}  // namespace

// Returns a real object, not null, so the caller can use it without a check; the caller owns it.
std::unique_ptr<BannerView> OfflineMobileAds::CreateBanner(std::string_view, AdSize, AdPosition) {
    return std::make_unique<OfflineBanner>();
}

std::unique_ptr<InterstitialAd> OfflineMobileAds::CreateInterstitial(std::string_view) {
    return std::make_unique<OfflineInterstitial>();
}

}  // namespace qw
