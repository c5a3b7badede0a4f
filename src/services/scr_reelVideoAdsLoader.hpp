#pragma once
// Gets the reel network ready without showing anything, so that the daily video's button can show
// at once on the screen that offers it. Does nothing on a day the video has already paid.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/sdk/reel_ads.hpp"

class scr_reelVideoAdsLoader : public qw::Component, public qw::ReelAdsListener {
  public:
    std::string gameId;
    std::string myPlacementId = "rewardedVideo";
    bool testMode = false;

    void Awake() override;
    void OnDestroy() override;

    void OnReelAdsReady(std::string_view placementId) override;
    void OnReelAdsDidFinish(std::string_view placementId, qw::ReelShowResult result) override;
    void OnReelAdsDidError(std::string_view message) override;
    void OnReelAdsDidStart(std::string_view placementId) override;

  private:
    bool listening_ = false;
};
