/*
 * Initialises the reel network early and passes on one fact: when the SDK reports a video ready,
 * the static scr_reelVideoAdsManager::AdLoaded becomes true, and the manager's Start can show its
 * button without initialising again.
 */
#include "services/scr_reelVideoAdsLoader.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/sdk/active_ads.hpp"
#include "profile/scr_playerProfile.hpp"
#include "services/ad_config.hpp"
#include "services/scr_reelVideoAdsManager.hpp"

void scr_reelVideoAdsLoader::Awake() {
    if (scr_playerProfile::watchedReelAdToday) return;
    gameId = AdConfig::Active().reelGameId;
    // Either the component's own field or the configuration can turn test mode on.
    testMode = testMode || AdConfig::Active().testMode;
    // Registered before Initialize, so a ready callback raised during that call is not lost.
    qw::ActiveAds::Reel().AddListener(*this);
    listening_ = true;
    qw::ActiveAds::Reel().Initialize(gameId, testMode);
}

void scr_reelVideoAdsLoader::OnDestroy() {
    // It stays registered for its whole life, but the SDK must not call into it once it is gone.
    if (listening_) qw::ActiveAds::Reel().RemoveListener(*this);
    listening_ = false;
}

void scr_reelVideoAdsLoader::OnReelAdsReady(std::string_view) {
    scr_reelVideoAdsManager::AdLoaded = true;
}

void scr_reelVideoAdsLoader::OnReelAdsDidFinish(std::string_view, qw::ReelShowResult) {}

void scr_reelVideoAdsLoader::OnReelAdsDidError(std::string_view) {}

void scr_reelVideoAdsLoader::OnReelAdsDidStart(std::string_view) {}

QW_COMPONENT(scr_reelVideoAdsLoader) {
    type.QW_FIELD(gameId).QW_FIELD(myPlacementId).QW_FIELD(testMode);
}
