/*
 * Plays rewarded videos against a fake ad network and checks what the player is paid, when the
 * video box is offered and when the next video is requested. Rewards and closes raised on the fake
 * are only queued, so a test must run a frame before it looks at the result. The carrot balance is
 * static and outlives a test, so tests that check it set their own starting value.
 */
#include "services/scr_videoAdsManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ad_test_support.hpp"

namespace qw::test {
namespace {

class VideoAdsManagerTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        box_ = &engine_.world().CreateObject("videoAdBox");
        // The box starts hidden, so a visible box later on is the manager's doing. It is assigned
        // before the frame below, so the manager's first frame already has it.
        box_->SetActive(false);
        manager_ = engine_.world().CreateObject("Ads").AddComponent<scr_videoAdsManager>();
        manager_->videoAdBox = Ref<GameObject>(box_);
        Frame();  // its first frame
    }

    // Loaded, shown, and watched to the end: the network's reward, then the close.
    void WatchVideo(double amount = 10, const std::string& type = "coins") {
        mobile_.video.loaded = true;
        manager_->ShowAd();
        // The fake's Show only counts calls, so the loaded flag is dropped by hand, as a shown
        // video is used up. Both events below are then delivered by the one frame, the reward
        // first.
        mobile_.video.loaded = false;
        mobile_.Reward(amount, type);
        mobile_.Close();
        Frame();
    }

    GameObject* box_ = nullptr;
    scr_videoAdsManager* manager_ = nullptr;
};

TEST_F(VideoAdsManagerTest, TakesTheSharedVideoAndAsksForOneBeforeItsFirstFrame) {
    EXPECT_EQ(manager_->rewardBasedVideo, &mobile_.video);
    EXPECT_EQ(mobile_.video.loads, std::vector<std::string>{"unit-rewarded"});
    // Exactly one handler each: a second subscription to the reward would pay twice for one video.
    EXPECT_EQ(mobile_.video.OnAdRewarded.handlerCount(), 1u);
    EXPECT_EQ(mobile_.video.OnAdClosed.handlerCount(), 1u);
}

TEST_F(VideoAdsManagerTest, EachPayoutIsTwentyFiveWhateverTheNetworkReports) {
    struct Case {
        double amount;
        const char* type;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {10, "coins", "[info] User rewarded with: 10 coins"},
        {0, "coins", "[info] User rewarded with: 0 coins"},
        {2.5, "gems", "[info] User rewarded with: 2.5 gems"},
        {1000, "carrots", "[info] User rewarded with: 1000 carrots"},
        {0.1, "coins", "[info] User rewarded with: 0.1 coins"},
    };
    // The balance runs 49, 74, 99, 124, 149 over the five cases. The reported 0 and 1000 move it
    // by the same 25 as the others.
    int expected = 24;  // one short of the first continue
    scr_playerProfile::carrots = expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        Debug::Clear();
        manager_->ResetShownVideoButton();
        WatchVideo(c.amount, c.type);
        expected += 25;
        EXPECT_EQ(scr_playerProfile::carrots, expected);
        // The fallback of -1 matches no expected balance, so a value that was never stored fails
        // here.
        EXPECT_EQ(store_.GetInt("ppCarrots", -1), expected) << "the balance is stored at once";
        EXPECT_TRUE(manager_->shownVideoButton);
        EXPECT_FALSE(box_->activeSelf());
        // An assertion that ends the test, because back() on an empty list is undefined.
        ASSERT_FALSE(Debug::Lines(1).empty());
        EXPECT_EQ(Debug::Lines(1).back(), c.logLine);
    }
}

TEST_F(VideoAdsManagerTest, TheBoxIsOfferedOnlyWhileAVideoIsLoadedAndNoneHasPaid) {
    manager_->CheckForAvailableVideos();
    EXPECT_FALSE(box_->activeSelf()) << "nothing loaded yet";

    mobile_.video.loaded = true;
    manager_->CheckForAvailableVideos();
    EXPECT_TRUE(box_->activeSelf());

    // The payout leaves the box hidden and shownVideoButton set, so the next check has a loaded
    // video and only the flag to hold the offer back.
    WatchVideo();
    mobile_.video.loaded = true;  // the next one has loaded
    manager_->CheckForAvailableVideos();
    EXPECT_FALSE(box_->activeSelf()) << "not offered again after a payout";

    manager_->shownVideoButton = false;  // what a paid continue does
    manager_->CheckForAvailableVideos();
    EXPECT_TRUE(box_->activeSelf());

    mobile_.video.loaded = false;
    manager_->CheckForAvailableVideos();
    EXPECT_TRUE(box_->activeSelf()) << "the check never hides the box";
}

TEST_F(VideoAdsManagerTest, ShowsOnlyALoadedVideo) {
    manager_->ShowAd();
    EXPECT_EQ(mobile_.video.shows, 0);
    mobile_.video.loaded = true;
    manager_->ShowAd();
    EXPECT_EQ(mobile_.video.shows, 1);
}

TEST_F(VideoAdsManagerTest, AClosedVideoWithoutItsRewardPaysNothingAndTheNextIsRequested) {
    scr_playerProfile::carrots = 5;
    mobile_.video.loaded = true;
    manager_->ShowAd();
    mobile_.video.loaded = false;
    mobile_.Close();
    Frame();
    EXPECT_EQ(scr_playerProfile::carrots, 5);
    EXPECT_FALSE(manager_->shownVideoButton);
    // One load comes from the manager's start and the second from the close event.
    EXPECT_EQ(mobile_.video.loads.size(), 2u) << "the next video is asked for when one closes";
}

TEST_F(VideoAdsManagerTest, GoneWithItsSceneItHearsNoMoreRewards) {
    engine_.world().Destroy(manager_->gameObject());
    Frame();
    EXPECT_EQ(mobile_.video.OnAdRewarded.handlerCount(), 0u);
    EXPECT_EQ(mobile_.video.OnAdClosed.handlerCount(), 0u);
    scr_playerProfile::carrots = 0;
    // The event is still queued and raised, but finds no handler. One left behind would be called
    // for a manager that no longer exists.
    mobile_.Reward(10, "coins");
    Frame();
    EXPECT_EQ(scr_playerProfile::carrots, 0);
}

}  // namespace
}  // namespace qw::test
