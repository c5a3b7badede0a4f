#pragma once
// A profile fixture with scripted ad SDKs bound and a known ad configuration.
#include "platform/sdk/active_ads.hpp"
#include "profile/profile_test_support.hpp"
#include "services/ad_config.hpp"
#include "services/scr_reelVideoAdsManager.hpp"
#include "support/fake_ads.hpp"

namespace qw::test {

class AdTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AdConfig config;
        config.bannerUnitId = "unit-banner";
        config.interstitialUnitId = "unit-interstitial";
        config.rewardedVideoUnitId = "unit-rewarded";
        config.reelGameId = "reel-game";
        AdConfig::SetActive(config);
        ActiveAds::Bind(&mobile_, &reel_);
        scr_reelVideoAdsManager::AdLoaded = false;
    }
    void TearDown() override {
        // The scene lets go of its ads before the providers go.
        engine_.world().DestroyAllSceneObjects();
        engine_.Frame(1.0 / 30);
        ActiveAds::Bind(nullptr, nullptr);
        AdConfig::SetActive({});
        scr_reelVideoAdsManager::AdLoaded = false;
        ProfileTest::TearDown();
    }

    // One frame: the SDKs' events first, as the main loop delivers them, then the behaviours.
    void Frame() {
        mobile_.Pump();
        reel_.Pump();
        engine_.Frame(1.0 / 30);
    }

    FakeMobileAds mobile_;
    FakeReelAds reel_;
};

}  // namespace qw::test
