#pragma once
// The banner and interstitial ad SDK as the game calls it: a banner at a screen edge, an
// interstitial, and the one rewarded-video object shared by the whole application.
//
// Events never fire inside the call that causes them: the provider raises them from Pump(), which
// the main loop calls once per frame, so a handler may change game state freely.
#include <memory>
#include <string_view>

#include "platform/sdk/ad_event.hpp"

namespace qw {

// A request for an ad. Ours are always built empty: no keywords, no targeting.
struct AdRequest {};

// Arguments of an event that carries nothing.
struct AdEventArgs {};

// What a rewarded video says it pays. The type is valid while the handler runs.
struct AdReward {
    std::string_view type;
    double amount = 0;
};

enum class AdSize { Banner };  // the SDK's standard banner, 320 x 50 points
enum class AdPosition { Top, Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    AdEvent<BannerView, AdEventArgs> OnAdLoaded;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; later calls do nothing.
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it full screen when it has loaded; otherwise nothing.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    // The player watched to the end; raised before the closed event.
    AdEvent<RewardBasedVideoAd, AdReward> OnAdRewarded;
    AdEvent<RewardBasedVideoAd, AdEventArgs> OnAdClosed;

    virtual void LoadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class MobileAds {
  public:
    virtual ~MobileAds() = default;
    // The caller owns what it creates and must let it go before the provider.
    virtual std::unique_ptr<BannerView> CreateBanner(std::string_view adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;
    // The application's single rewarded-video object; it lives as long as the provider.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    // Raises the events that are due.
    virtual void Pump() = 0;
};

}  // namespace qw
