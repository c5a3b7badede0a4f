/*
 * Follows one interstitial from request to release through the fake mobile ads SDK. The component
 * asks for its ad in its first frame, ShowInterstitialAd() shows it only once it has loaded, and
 * destroying the component's object releases it. AdTest supplies the ad unit id and the bound
 * fakes.
 */
#include "services/scr_interstitialAd.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ad_test_support.hpp"

namespace qw::test {
namespace {

class InterstitialAdTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        ad_ = engine_.world().CreateObject("Ads").AddComponent<scr_interstitialAd>();
    }
    scr_interstitialAd* ad_ = nullptr;
};

TEST_F(InterstitialAdTest, RequestsOneBeforeItsFirstFrameAndNoMore) {
    EXPECT_TRUE(mobile_.interstitials.empty()) << "nothing when enabled";
    Frame();
    ASSERT_EQ(mobile_.interstitials.size(), 1u);
    EXPECT_EQ(mobile_.interstitialUnits, std::vector<std::string>{"unit-interstitial"});
    EXPECT_EQ(mobile_.interstitial(0).loads, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(mobile_.interstitials.size(), 1u);
}

TEST_F(InterstitialAdTest, DecliningBeforeOneHasLoadedShowsNothing) {
    Frame();
    EXPECT_EQ(scr_interstitialAd::instance(), ad_);
    scr_interstitialAd::instance()->ShowInterstitialAd();
    EXPECT_EQ(mobile_.interstitial(0).shows, 0);
    // Set by hand, so the loaded state is the only thing that differs between the two calls.
    mobile_.interstitial(0).loaded = true;
    scr_interstitialAd::instance()->ShowInterstitialAd();
    EXPECT_EQ(mobile_.interstitial(0).shows, 1);
}

TEST_F(InterstitialAdTest, ItsInterstitialGoesWithTheScene) {
    Frame();
    FakeInterstitial& sdk = mobile_.interstitial(0);
    EXPECT_FALSE(sdk.destroyed);
    engine_.world().Destroy(ad_->gameObject());
    Frame();
    // The slot stays in the list and becomes null, so sdk must not be used after this frame.
    EXPECT_EQ(mobile_.interstitials[0], nullptr) << "released by the component";
}

TEST_F(InterstitialAdTest, ShowingBeforeTheFirstFrameIsHarmless) {
    ad_->ShowInterstitialAd();
    EXPECT_TRUE(mobile_.interstitials.empty());
}

}  // namespace
}  // namespace qw::test
