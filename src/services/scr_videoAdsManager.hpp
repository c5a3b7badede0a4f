#pragma once
// The rewarded video offered in the continue dialog: its box shows while a video is loaded and none
// has paid out since the last paid continue. A watched video pays 25 carrots, whatever the network
// says it is worth.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/sdk/mobile_ads.hpp"

class scr_videoAdsManager : public qw::Component {
  public:
    static scr_videoAdsManager* instance();
    static constexpr int kReward = 25;

    qw::Ref<qw::GameObject> videoAdBox;
    // The application's shared video object, taken before the first frame.
    qw::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    // True once a video has paid out; a paid continue clears it.
    bool shownVideoButton = false;

    void Start() override;
    void OnDestroy() override;

    void RequestRewardBasedVideo();
    // Called every frame while the continue dialog is open.
    void CheckForAvailableVideos();
    // For the box's button: shows the loaded video.
    void ShowAd();
    void ResetShownVideoButton() { shownVideoButton = false; }

    void HandleRewardBasedVideoRewarded(qw::RewardBasedVideoAd& sender, const qw::AdReward& reward);
    void HandleRewardBasedVideoClosed(qw::RewardBasedVideoAd& sender, const qw::AdEventArgs& args);

  private:
    qw::RewardBasedVideoAd& Video();
};
