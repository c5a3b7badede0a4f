/*
 * Tests the two components that deal with rewarded videos, the loader and the manager, against a
 * fake network whose events are delivered by the next Frame(). Both listen to the network and can
 * initialise it; a ready event sets the static AdLoaded, and the manager then shows the button
 * group. A completed video pays 25 carrots once and marks the day as paid in scr_playerProfile and
 * the store. AdLoaded and the profile fields are static, so they carry state from the loader to
 * the manager and survive the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ad_test_support.hpp"
#include "services/scr_reelVideoAdsLoader.hpp"
#include "services/scr_reelVideoAdsManager.hpp"

namespace qw::test {
namespace {

class ReelVideoAdsTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        group_ = &engine_.world().CreateObject("GRP_rewardedAd");
        group_->SetActive(false);
    }

    // Needs group_ to be set. The group is assigned between creation and the first frame, because
    // it is in that frame that the manager shows or hides it.
    scr_reelVideoAdsManager* OpenManager() {
        auto* manager = engine_.world().CreateObject("Daily").AddComponent<scr_reelVideoAdsManager>();
        manager->GRP_rewardedAd = Ref<GameObject>(group_);
        Frame();  // its first frame
        return manager;
    }
    scr_reelVideoAdsLoader* OpenLoader() {
        // No frame is run, as the loader initialises the network while it is being added.
        return engine_.world().CreateObject("Loader").AddComponent<scr_reelVideoAdsLoader>();
    }
    void Deliver() { Frame(); }

    GameObject* group_ = nullptr;
};

TEST_F(ReelVideoAdsTest, TheManagerInitialisesWithTheConfiguredGameAndShowsTheButtonWhenReady) {
    scr_reelVideoAdsManager* manager = OpenManager();
    EXPECT_EQ(manager->gameId, "reel-game");
    EXPECT_EQ(manager->myPlacementId, "rewardedVideo");
    ASSERT_EQ(reel_.inits.size(), 1u);
    EXPECT_EQ(reel_.inits[0].gameId, "reel-game");
    EXPECT_FALSE(reel_.inits[0].testMode);
    EXPECT_FALSE(group_->activeSelf());
    reel_.Ready();
    Deliver();
    EXPECT_TRUE(scr_reelVideoAdsManager::AdLoaded);
    EXPECT_TRUE(group_->activeSelf());
}

TEST_F(ReelVideoAdsTest, TestModeComesFromTheConfiguration) {
    AdConfig config = AdConfig::Active();
    config.testMode = true;
    // Must be active before the manager opens, since the mode is handed over with the
    // initialisation.
    AdConfig::SetActive(config);
    OpenManager();
    ASSERT_EQ(reel_.inits.size(), 1u);
    EXPECT_TRUE(reel_.inits[0].testMode);
}

TEST_F(ReelVideoAdsTest, ShowsOnlyItsOwnPlacement) {
    scr_reelVideoAdsManager* manager = OpenManager();
    manager->ShowAd("somethingElse");
    EXPECT_TRUE(reel_.shows.empty());
    manager->ShowAd("rewardedVideo");
    EXPECT_EQ(reel_.shows, std::vector<std::string>{"rewardedVideo"});
}

TEST_F(ReelVideoAdsTest, HowAVideoEndsDecidesThePayAndTheNextInitialisation) {
    struct Case {
        const char* name;
        ReelShowResult result;
        int carrots;      // after the video, from 10
        bool watched;     // watchedReelAdToday and its stored key
        bool groupShown;  // the button group afterwards
        std::size_t inits;
        bool adLoaded;
    };
    // Starting from 10 carrots, completion adds 25 and gives 35. The first initialisation comes
    // from opening the manager, so 2 means the ending caused another, and skipping causes none.
    const std::vector<Case> cases = {
        {"completed pays once and hides the button", ReelShowResult::Completed, 35, true, false, 2, false},
        {"skipped pays nothing and leaves the button", ReelShowResult::Skipped, 10, false, true, 1, true},
        {"failed initialises again and leaves the button", ReelShowResult::Failed, 10, false, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scene, network, store and statics are all renewed, or the pay and the paid flag of the
        // first row would carry over into the next.
        engine_.world().DestroyAllSceneObjects();
        reel_ = FakeReelAds{};
        for (const std::string& key : store_.Keys()) store_.DeleteKey(key);
        scr_playerProfile::watchedReelAdToday = false;
        scr_reelVideoAdsManager::AdLoaded = false;
        scr_playerProfile::carrots = 10;
        group_ = &engine_.world().CreateObject("GRP_rewardedAd");
        group_->SetActive(false);
        scr_reelVideoAdsManager* manager = OpenManager();
        reel_.Ready();
        Deliver();
        manager->ShowAd("rewardedVideo");
        reel_.Finish(c.result);
        Deliver();
        EXPECT_EQ(scr_playerProfile::carrots, c.carrots);
        EXPECT_EQ(store_.HasKey("ppCarrots"), c.carrots != 10);
        EXPECT_EQ(scr_playerProfile::watchedReelAdToday, c.watched);
        EXPECT_EQ(store_.GetInt("ppWatchedReelAdToday", 0), c.watched ? 1 : 0);
        EXPECT_EQ(group_->activeSelf(), c.groupShown);
        EXPECT_EQ(reel_.inits.size(), c.inits);
        EXPECT_EQ(scr_reelVideoAdsManager::AdLoaded, c.adLoaded);
    }
}

TEST_F(ReelVideoAdsTest, ASecondCompletedVideoTheSameDayPaysNothing) {
    scr_playerProfile::carrots = 0;
    OpenManager();
    reel_.Ready();
    Deliver();
    // ShowAd() is not called here; the finish event by itself leads to the pay.
    reel_.Finish(ReelShowResult::Completed);
    Deliver();
    EXPECT_EQ(scr_playerProfile::carrots, 25);
    // The network may still report another completion (a second listener, a late event).
    reel_.Finish(ReelShowResult::Completed);
    Deliver();
    EXPECT_EQ(scr_playerProfile::carrots, 25);
    EXPECT_FALSE(group_->activeSelf());
    EXPECT_EQ(reel_.inits.size(), 2u) << "no initialisation once paid";
}

TEST_F(ReelVideoAdsTest, ANewDayPaysAgainOnceTheProfileLoadHasClearedTheDay) {
    scr_playerProfile::carrots = 0;
    // 26 hours is more than a day, so the stored date falls on an earlier day whatever the time
    // now is.
    store_.SetString("ppPlayDate", PlayedAgo(26 * kHour));
    store_.SetInt("ppWatchedReelAdToday", 1);
    LoadProfile();
    EXPECT_FALSE(scr_playerProfile::watchedReelAdToday) << "a new day has begun";
    OpenManager();
    reel_.Ready();
    Deliver();
    ASSERT_TRUE(group_->activeSelf());
    reel_.Finish(ReelShowResult::Completed);
    Deliver();
    EXPECT_EQ(scr_playerProfile::carrots, 25);
    EXPECT_EQ(store_.GetInt("ppWatchedReelAdToday", 0), 1);
}

TEST_F(ReelVideoAdsTest, PaidTodayNeitherTheLoaderNorTheManagerTouchesTheNetwork) {
    scr_playerProfile::watchedReelAdToday = true;
    // SetUp leaves the group hidden, so it is switched on here to make the check on hiding mean
    // something.
    group_->SetActive(true);
    OpenLoader();
    OpenManager();
    EXPECT_TRUE(reel_.inits.empty());
    EXPECT_TRUE(reel_.listeners.empty());
    EXPECT_FALSE(group_->activeSelf()) << "the manager hides the group";
}

TEST_F(ReelVideoAdsTest, WhenTheLoaderSawAVideoReadyTheButtonShowsAtOnceWithoutInitialisingAgain) {
    OpenLoader();
    ASSERT_EQ(reel_.inits.size(), 1u);
    // The loader's listener sets AdLoaded, and the manager opened below reads it: the group is
    // shown in its first frame and the count of initialisations stays at 1.
    reel_.Ready();
    Deliver();
    EXPECT_TRUE(scr_reelVideoAdsManager::AdLoaded);
    EXPECT_FALSE(group_->activeSelf()) << "the loader shows nothing";
    OpenManager();
    EXPECT_TRUE(group_->activeSelf());
    EXPECT_EQ(reel_.inits.size(), 1u);
}

TEST_F(ReelVideoAdsTest, ListenersLeaveTheNetworkWithTheirScene) {
    OpenLoader();
    OpenManager();
    EXPECT_EQ(reel_.listeners.size(), 2u);
    engine_.world().DestroyAllSceneObjects();
    Frame();
    EXPECT_TRUE(reel_.listeners.empty());
    reel_.Ready();
    Deliver();  // nobody left to call
    // AdLoaded is set by the listeners, so with both gone the ready event leaves it false.
    EXPECT_FALSE(scr_reelVideoAdsManager::AdLoaded);
}

TEST_F(ReelVideoAdsTest, ErrorsAndStartsChangeNothing) {
    OpenManager();
    reel_.Error("no fill");
    reel_.Started();
    Deliver();
    EXPECT_FALSE(group_->activeSelf());
    EXPECT_EQ(reel_.inits.size(), 1u);
    EXPECT_FALSE(scr_reelVideoAdsManager::AdLoaded);
}

}  // namespace
}  // namespace qw::test
