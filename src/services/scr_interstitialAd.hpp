#pragma once
// The full-screen ad offered once when the player declines to continue.
#include "platform/core/component.hpp"

class scr_interstitialAd : public qw::Component {
  public:
    static scr_interstitialAd* instance();

    // Shows the interstitial if it has loaded; otherwise nothing.
    void ShowInterstitialAd();
};
