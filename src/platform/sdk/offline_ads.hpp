#pragma once
// The ad providers the game talks to when none is bound: nothing ever loads, nothing is ever ready,
// so no placement is offered. Lets game code call the SDKs without asking whether one exists.
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/reel_ads.hpp"

namespace qw {

class OfflineRewardBasedVideo final : public RewardBasedVideoAd {
  public:
    void LoadAd(const AdRequest&, std::string_view) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class OfflineMobileAds final : public MobileAds {
  public:
    std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override { return video_; }
    void Pump() override {}

  private:
    OfflineRewardBasedVideo video_;
};

class OfflineReelAds final : public ReelAds {
  public:
    void Initialize(std::string_view, bool) override {}
    void AddListener(ReelAdsListener&) override {}
    void RemoveListener(ReelAdsListener&) override {}
    bool IsReady(std::string_view) const override { return false; }
    void Show(std::string_view) override {}
    void Pump() override {}
};

}  // namespace qw
