#pragma once
// The full-screen ad offered once when the player declines to continue. One is requested before
// the component's first frame, that is once per load of the run scene.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/sdk/mobile_ads.hpp"

class scr_interstitialAd : public qw::Component {
  public:
    scr_interstitialAd() = default;
    // A copy requests its own interstitial.
    scr_interstitialAd(const scr_interstitialAd& other) : qw::Component(other) {}

    static scr_interstitialAd* instance();

    std::unique_ptr<qw::InterstitialAd> interstitial;

    void Start() override { RequestInterstitial(); }
    void OnDestroy() override;

    void RequestInterstitial();
    // Shows the interstitial if it has loaded; otherwise nothing.
    void ShowInterstitialAd();
};
