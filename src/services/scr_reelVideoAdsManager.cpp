/*
 * Runs the daily rewarded video from offer to payout. Start listens to the reel network, then
 * either shows the button for a video that is already there or initialises the network and waits
 * for OnReelAdsReady. ShowAd plays the video, and OnReelAdsDidFinish pays for a completed one and
 * closes the offer. The profile's watchedReelAdToday guards both the button and the payout.
 */
#include "services/scr_reelVideoAdsManager.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_ads.hpp"
#include "platform/system/prefs_store.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ad_config.hpp"

void scr_reelVideoAdsManager::Start() {
    if (scr_playerProfile::watchedReelAdToday) {
        if (qw::GameObject* group = GRP_rewardedAd.get()) group->SetActive(false);
        return;
    }
    gameId = AdConfig::Active().reelGameId;
    // Either source can turn test mode on and neither can turn it off again.
    testMode = testMode || AdConfig::Active().testMode;
    qw::ActiveAds::Reel().AddListener(*this);
    // Stays false when Start leaves early, so OnDestroy removes only a listener that was added.
    listening_ = true;
    // The loader may have seen a video ready already: no second initialisation.
    if (AdLoaded) {
        ShowReelAdButton();
        return;
    }
    Initialise();
}

void scr_reelVideoAdsManager::OnDestroy() {
    // The SDK must not call into a component that is gone.
    if (listening_) qw::ActiveAds::Reel().RemoveListener(*this);
    listening_ = false;
}

void scr_reelVideoAdsManager::Initialise() {
    qw::ActiveAds::Reel().Initialize(gameId, testMode);
}

void scr_reelVideoAdsManager::ShowReelAdButton() {
    if (qw::GameObject* group = GRP_rewardedAd.get()) group->SetActive(true);
}

void scr_reelVideoAdsManager::ShowAd(std::string placementId) {
    if (placementId == myPlacementId) qw::ActiveAds::Reel().Show(placementId);
}

void scr_reelVideoAdsManager::OnReelAdsReady(std::string_view) {
    AdLoaded = true;
    // A video that becomes ready after today's payout still sets AdLoaded, but the button stays
    // hidden.
    if (!scr_playerProfile::watchedReelAdToday) ShowReelAdButton();
}

void scr_reelVideoAdsManager::OnReelAdsDidFinish(std::string_view, qw::ReelShowResult result) {
    switch (result) {
        case qw::ReelShowResult::Failed:
            // A failed show pays nothing and initialises the network again.
            Initialise();
            return;
        case qw::ReelShowResult::Skipped:
            return;
        case qw::ReelShowResult::Completed:
            break;
    }
    AdLoaded = false;
    // A second completed video on the same day stops here, before the carrots are added.
    if (scr_playerProfile::watchedReelAdToday) return;
    scr_playerProfile::AddCarrots(kReward);
    Initialise();
    ProfileKeys::SetBool(ProfileKeys::kWatchedReelAdToday, true);
    scr_playerProfile::watchedReelAdToday = true;
    if (qw::GameObject* group = GRP_rewardedAd.get()) group->SetActive(false);
}

void scr_reelVideoAdsManager::OnReelAdsDidError(std::string_view) {}

void scr_reelVideoAdsManager::OnReelAdsDidStart(std::string_view) {}

QW_COMPONENT(scr_reelVideoAdsManager) {
    type.QW_FIELD(gameId)
        .QW_FIELD(myPlacementId)
        .QW_FIELD(testMode)
        .QW_FIELD(GRP_rewardedAd)
        .QW_STATIC(AdLoaded)
        .QW_METHOD(ShowReelAdButton)
        .QW_METHOD(ShowAd);
}
