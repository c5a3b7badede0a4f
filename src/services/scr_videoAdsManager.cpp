/*
 * Offers, plays and pays the rewarded video of the continue dialog. Start subscribes to the reward
 * and close events of the shared video object and requests the first video;
 * CheckForAvailableVideos opens the box once it has loaded. The reward event pays and hides the
 * box, while the close event loads the next video whether or not the last one paid. After a payout
 * shownVideoButton keeps the box shut until it is reset.
 */
#include "services/scr_videoAdsManager.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/sdk/active_ads.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/button.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ad_config.hpp"
#include "shared/instance.hpp"

namespace {

// The amount as the network sent it, in the fewest digits that read back the same: 10, 2.5.
std::string AmountText(double amount) {
    char buffer[40];
    // Whole amounts take this path because %g may choose an exponent: 10 with one digit would come
    // out as 1e+01, which reads back as 10 and would end the loop below.
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", amount);
        return buffer;
    }
    // Adds digits until the text reads back as the same number: 2.5 gives 2 with one digit, which
    // differs, then 2.5 with two. Seventeen digits are enough for any finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, amount);
        if (std::strtod(buffer, nullptr) == amount) break;
    }
    return buffer;
}

}  // namespace

scr_videoAdsManager* scr_videoAdsManager::instance() {
    return qw::InstanceOf<scr_videoAdsManager>();
}

qw::RewardBasedVideoAd& scr_videoAdsManager::Video() {
    // The pointer is null before Start and after OnDestroy; a call made then goes to the SDK's
    // object directly.
    return rewardBasedVideo ? *rewardBasedVideo : qw::ActiveAds::Mobile().RewardBasedVideo();
}

void scr_videoAdsManager::Start() {
    // The whole box, its plate and its words, plays the video as its round button does.
    if (const qw::GameObject* box = videoAdBox.get())
        if (qw::Button* button = box->GetComponentInChildren<qw::Button>(true)) button->CoverWith(*box);
    rewardBasedVideo = &qw::ActiveAds::Mobile().RewardBasedVideo();
    // The handlers capture this and sit in an object that outlives the component, so they are
    // added under this as their key and OnDestroy must take them out.
    rewardBasedVideo->OnAdRewarded.Add(this,
                                       [this](qw::RewardBasedVideoAd& sender, const qw::AdReward& reward) {
                                           HandleRewardBasedVideoRewarded(sender, reward);
                                       });
    rewardBasedVideo->OnAdClosed.Add(this,
                                     [this](qw::RewardBasedVideoAd& sender, const qw::AdEventArgs& args) {
                                         HandleRewardBasedVideoClosed(sender, args);
                                     });
    RequestRewardBasedVideo();
}

void scr_videoAdsManager::OnDestroy() {
    // A null pointer means Start never ran, so there are no handlers to remove.
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdRewarded.Remove(this);
    rewardBasedVideo->OnAdClosed.Remove(this);
    rewardBasedVideo = nullptr;
}

void scr_videoAdsManager::RequestRewardBasedVideo() {
    Video().LoadAd(qw::AdRequest{}, AdConfig::Active().rewardedVideoUnitId);
}

void scr_videoAdsManager::CheckForAvailableVideos() {
    if (shownVideoButton || !Video().IsLoaded()) return;
    if (qw::GameObject* box = videoAdBox.get()) box->SetActive(true);
}

void scr_videoAdsManager::ShowAd() {
    // Checked again at the press: a video closed without a reward leaves the box open while the
    // next one loads.
    if (Video().IsLoaded()) Video().Show();
}

void scr_videoAdsManager::HandleRewardBasedVideoRewarded(qw::RewardBasedVideoAd&,
                                                         const qw::AdReward& reward) {
    scr_playerProfile::AddCarrots(kReward);
    shownVideoButton = true;
    if (qw::GameObject* box = videoAdBox.get()) box->SetActive(false);
    qw::Debug::Log("User rewarded with: " + AmountText(reward.amount) + " " + std::string(reward.type));
}

void scr_videoAdsManager::HandleRewardBasedVideoClosed(qw::RewardBasedVideoAd&, const qw::AdEventArgs&) {
    RequestRewardBasedVideo();
}

QW_COMPONENT(scr_videoAdsManager) {
    type.QW_FIELD(videoAdBox)
        .QW_FIELD(shownVideoButton)
        .QW_METHOD(RequestRewardBasedVideo)
        .QW_METHOD(CheckForAvailableVideos)
        .QW_METHOD(ShowAd)
        .QW_METHOD(ResetShownVideoButton);
}
