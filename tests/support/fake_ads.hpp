#pragma once
// Ad SDKs whose answers the test gives: nothing loads or becomes ready until the test says so,
// and every event the test raises waits in a queue until Pump, as the real SDKs' events wait for
// the main loop. Every call is recorded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/reel_ads.hpp"

namespace qw {

class FakeBanner;
class FakeInterstitial;

class FakeRewardedVideo final : public RewardBasedVideoAd {
  public:
    void LoadAd(const AdRequest&, std::string_view adUnitId) override { loads.emplace_back(adUnitId); }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }

    bool loaded = false;
    int shows = 0;
    std::vector<std::string> loads;  // the unit id of each load
};

class FakeMobileAds final : public MobileAds {
  public:
    ~FakeMobileAds() override;
    std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override { return video; }
    void Pump() override;

    // Raised at the next pump.
    void LoadBanner(std::size_t index);
    void Reward(double amount, std::string type);
    void Close();

    FakeBanner& banner(std::size_t index) { return *banners.at(index); }
    FakeInterstitial& interstitial(std::size_t index) { return *interstitials.at(index); }

    FakeRewardedVideo video;
    // Every banner and interstitial made, alive or not; the game owns them.
    std::vector<FakeBanner*> banners;
    std::vector<FakeInterstitial*> interstitials;
    std::vector<std::string> bannerUnits, interstitialUnits;
    std::vector<AdPosition> bannerPositions;
    std::vector<std::function<void()>> queued;
};

class FakeBanner final : public BannerView {
  public:
    ~FakeBanner() override;
    void LoadAd(const AdRequest&) override { ++loads; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override { destroyed = true; }

    FakeMobileAds* owner = nullptr;
    int loads = 0;
    bool shown = false, destroyed = false;
};

class FakeInterstitial final : public InterstitialAd {
  public:
    ~FakeInterstitial() override;
    void LoadAd(const AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }

    FakeMobileAds* owner = nullptr;
    int loads = 0, shows = 0;
    bool loaded = false, destroyed = false;
};

class FakeReelAds final : public ReelAds {
  public:
    struct Init {
        std::string gameId;
        bool testMode = false;
    };

    void Initialize(std::string_view gameId, bool testMode) override {
        inits.push_back({std::string(gameId), testMode});
    }
    void AddListener(ReelAdsListener& listener) override;
    void RemoveListener(ReelAdsListener& listener) override;
    bool IsReady(std::string_view placementId) const override { return ready && placementId == placement; }
    void Show(std::string_view placementId) override { shows.emplace_back(placementId); }
    void Pump() override;

    // Delivered to every listener at the next pump.
    void Ready();
    void Finish(ReelShowResult result);
    void Error(std::string message);
    void Started();

    std::string placement = "rewardedVideo";
    bool ready = false;
    std::vector<Init> inits;
    std::vector<std::string> shows;
    std::vector<ReelAdsListener*> listeners;
    std::vector<std::function<void()>> queued;

  private:
    void ToAll(std::function<void(ReelAdsListener&)> call);
};

}  // namespace qw
