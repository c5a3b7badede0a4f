/*
 * Checks how a banner follows the active state of the object carrying scr_pennon. The group
 * component switches on the Android child in the first frame, enabling that child requests a
 * banner, and the banner is shown after its load event. Disabling and enabling again replaces it,
 * and destroying the object takes it down.
 */
#include "services/scr_pennon.hpp"

#include <gtest/gtest.h>

#include "services/ad_test_support.hpp"
#include "services/scr_GRPpennonBanners.hpp"

namespace qw::test {
namespace {

class PennonTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        group_ = &engine_.world().CreateObject("GRP_banners");
        android_ = &engine_.world().CreateObject("android", group_);
        // Switched off before scr_pennon is added, so no banner is requested until the group
        // switches the object on.
        android_->SetActive(false);
        ios_ = &engine_.world().CreateObject("ios", group_);
        ios_->SetActive(false);
        pennon_ = android_->AddComponent<scr_pennon>();
        auto* banners = group_->AddComponent<scr_GRPpennonBanners>();
        banners->androidBanner = Ref<GameObject>(android_);
        banners->iOSBanner = Ref<GameObject>(ios_);
    }

    GameObject* group_ = nullptr;
    GameObject* android_ = nullptr;
    GameObject* ios_ = nullptr;
    scr_pennon* pennon_ = nullptr;
};

TEST_F(PennonTest, TheGroupSwitchesOnTheAndroidBannerWhichAsksForABottomBanner) {
    EXPECT_TRUE(mobile_.banners.empty());
    Frame();
    EXPECT_TRUE(android_->activeSelf());
    EXPECT_FALSE(ios_->activeSelf());
    ASSERT_EQ(mobile_.banners.size(), 1u);
    EXPECT_EQ(mobile_.bannerUnits[0], "unit-banner");
    EXPECT_EQ(mobile_.bannerPositions[0], AdPosition::Bottom);
    EXPECT_EQ(mobile_.banner(0).loads, 1);
    EXPECT_FALSE(mobile_.banner(0).shown) << "not before it has loaded";
}

TEST_F(PennonTest, ShowsOnceLoadedAndStopsListening) {
    Frame();
    mobile_.LoadBanner(0);
    Frame();
    EXPECT_TRUE(mobile_.banner(0).shown);
    // The load handler is gone once it has done its work, so a further load event finds nobody to
    // call.
    EXPECT_EQ(mobile_.banner(0).OnAdLoaded.handlerCount(), 0u);
}

TEST_F(PennonTest, EachEnablingAsksAnewAndTheEarlierBannerIsTakenDown) {
    Frame();
    android_->SetActive(false);
    android_->SetActive(true);
    // No frame runs between the two switches, so the new request is made inside SetActive(true)
    // itself.
    ASSERT_EQ(mobile_.banners.size(), 2u);
    EXPECT_EQ(mobile_.banners[0], nullptr) << "the first banner was destroyed";
    EXPECT_EQ(mobile_.banner(1).loads, 1);
}

TEST_F(PennonTest, TheBannerGoesWithItsObject) {
    Frame();
    mobile_.LoadBanner(0);
    Frame();
    engine_.world().Destroy(*android_);
    Frame();
    EXPECT_EQ(mobile_.banners[0], nullptr);
}

}  // namespace
}  // namespace qw::test
