#pragma once
// The daily rewarded video of the reel network: its button group shows while a video is ready and
// nothing has been paid today; a completed video pays 25 carrots, once a day.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/sdk/reel_ads.hpp"

class scr_reelVideoAdsManager : public qw::Component, public qw::ReelAdsListener {
  public:
    static constexpr int kReward = 25;

    std::string gameId;
    std::string myPlacementId = "rewardedVideo";
    bool testMode = false;
    qw::Ref<qw::GameObject> GRP_rewardedAd;
    // A reel video is ready; outlives scene loads and is shared with scr_reelVideoAdsLoader.
    static inline bool AdLoaded = false;

    void Start() override;
    void OnDestroy() override;

    void ShowReelAdButton();
    // For the button in GRP_rewardedAd.
    void ShowAd(std::string placementId);

    void OnReelAdsReady(std::string_view placementId) override;
    void OnReelAdsDidFinish(std::string_view placementId, qw::ReelShowResult result) override;
    void OnReelAdsDidError(std::string_view message) override;
    void OnReelAdsDidStart(std::string_view placementId) override;

  private:
    bool listening_ = false;
    void Initialise();
};
