/*
 * Drives the house ad provider, and the screen that filters input for its placards, through
 * simulated time with no real waiting. The usual path is a load request, enough ticks to pass the
 * load delay, a show, more ticks, a close, and one further tick that delivers the resulting
 * events. The fixture and the listener write what they hear as strings, so a test compares whole
 * sequences, order included. The log and the active ads binding are shared by the whole process,
 * so whatever touches them puts them back.
 */
#include "platform/sdk/house_ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/sdk/active_ads.hpp"
#include "platform/sdk/house_ads_screen.hpp"
#include "platform/system/log.hpp"
#include "support/allocation_counter.hpp"

namespace qw::test {
namespace {

constexpr double kDelay = 2;
constexpr double kVideo = 5;
constexpr Vector2 kScreen{540, 960};

// The reel placement name has to match the literal the tests pass to IsReady and Show, and the
// reward type and amount reappear in the expected text "rewarded coins 10".
HouseAdsOptions Options() {
    HouseAdsOptions o;
    o.loadDelaySeconds = kDelay;
    o.videoSeconds = kVideo;
    o.interstitialSeconds = 3;
    o.rewardType = "coins";
    o.rewardAmount = 10;
    o.reelPlacement = "rewardedVideo";
    return o;
}

// Records what the reel network tells its listeners, in order.
class Listener final : public ReelAdsListener {
  public:
    // The name arrives as a view, so it is copied into a string of its own before being kept.
    void OnReelAdsReady(std::string_view p) override { heard.push_back("ready " + std::string(p)); }
    void OnReelAdsDidFinish(std::string_view p, ReelShowResult r) override {
        // Indexed by the enum's value, so the order must follow ReelShowResult: 0 failed, 1
        // skipped, 2 completed. A reordered or extended enum needs this table changed too.
        const char* names[] = {"failed", "skipped", "completed"};
        heard.push_back("finished " + std::string(p) + " " + names[static_cast<int>(r)]);
    }
    void OnReelAdsDidError(std::string_view m) override { heard.push_back("error " + std::string(m)); }
    void OnReelAdsDidStart(std::string_view p) override { heard.push_back("started " + std::string(p)); }
    std::vector<std::string> heard;
};

class HouseAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Several tests provoke error lines on purpose; they are still recorded for ErrorLines,
        // just not echoed. Clearing first keeps lines of an earlier test out of the count.
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override {
        Debug::Clear();
        Debug::SetEcho(true);
    }
    // May be called several times in one test: each call replaces the provider and the screen,
    // points video_ at the new provider's video and subscribes to it afresh. events_ is not
    // emptied here, so a test that loops has to do that itself.
    void Make(HouseAdsOptions options = Options()) {
        ads_ = std::make_unique<HouseAds>(std::move(options));
        screen_ = std::make_unique<HouseAdsScreen>(*ads_);
        video_ = &ads_->RewardBasedVideo();
        video_->OnAdRewarded.Add(this, [this](RewardBasedVideoAd&, const AdReward& r) {
            // The cast makes the amount print as "10", with no decimals, which the expected
            // strings rely on.
            events_.push_back("rewarded " + std::string(r.type) + " " +
                              std::to_string(static_cast<int>(r.amount)));
        });
        video_->OnAdClosed.Add(
            this, [this](RewardBasedVideoAd&, const AdEventArgs&) { events_.push_back("closed"); });
    }
    // Advances the provider in frame-sized ticks, as a game loop would. The small margin keeps
    // rounding in the summed time from adding a tick: 1.9 seconds at 1/30 is meant to be 57 ticks,
    // not 58. Zero seconds gives no tick at all.
    void Run(double seconds, double step = 1.0 / 30) {
        for (double t = 0; t < seconds - 1e-9; t += step) ads_->Tick(step);
    }
    // Counts by prefix, so errors logged by other parts do not disturb the result.
    std::size_t ErrorLines() const {
        std::size_t n = 0;
        for (const std::string& line : Debug::Lines(200))
            if (line.starts_with("[error] house ads")) ++n;
        return n;
    }
    // A press that fills mouse, touch, a held key and steering at once, so that a channel the
    // screen forgets to clear shows up in the checks.
    InputState TapAt(Vector2 point) {
        InputState in;
        in.mouseDown = in.mouseHeld = true;
        in.mousePosition = {point.x, point.y, 0};
        in.touchCount = 1;
        in.touches[0] = Touch{0, point, TouchPhase::Began};
        in.keys[static_cast<std::size_t>(KeyCode::LeftArrow)] = true;
        in.steering.keys = -1;
        return in;
    }

    // The frame after TapAt: the finger lifts at the same point while the arrow key is still held.
    static InputState ReleaseAt(Vector2 point) {
        InputState in;
        in.mouseUp = true;
        in.mousePosition = {point.x, point.y, 0};
        in.touchCount = 1;
        in.touches[0] = Touch{0, point, TouchPhase::Ended};
        in.keys[static_cast<std::size_t>(KeyCode::LeftArrow)] = true;
        in.steering.keys = -1;
        return in;
    }

    std::unique_ptr<HouseAds> ads_;
    // Declared after ads_ and therefore destroyed before it, as the screen is built on a reference
    // to the provider.
    std::unique_ptr<HouseAdsScreen> screen_;
    // Not owned. It is valid only as long as the provider it was taken from, and Make renews it.
    RewardBasedVideoAd* video_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(HouseAdsTest, EachPlacementLoadsAfterTheDelayAndNotBefore) {
    Make();
    std::unique_ptr<BannerView> banner = ads_->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
    Listener listener;
    ads_->AddListener(listener);
    int bannerLoads = 0;
    banner->OnAdLoaded.Add(this, [&](BannerView&, const AdEventArgs&) { ++bannerLoads; });
    banner->LoadAd({});
    interstitial->LoadAd({});
    video_->LoadAd({}, "v");
    // The reel network has no load call for a placement: initialising starts its delay, so this
    // stands beside the three LoadAd calls above.
    ads_->Initialize("game", false);

    // 1.9 seconds here and 0.2 below bring the clock to 2.1, so the 2 second delay runs out inside
    // the second stretch.
    Run(kDelay - 0.1);
    EXPECT_EQ(bannerLoads, 0);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(video_->IsLoaded());
    EXPECT_FALSE(ads_->IsReady("rewardedVideo"));
    EXPECT_TRUE(listener.heard.empty());

    Run(0.2);
    EXPECT_EQ(bannerLoads, 1);
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_TRUE(video_->IsLoaded());
    EXPECT_TRUE(ads_->IsReady("rewardedVideo"));
    EXPECT_FALSE(ads_->IsReady("other"));
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ready rewardedVideo"});
    EXPECT_FALSE(ads_->VisibleBanner()) << "a loaded banner shows only when told";
    banner->Show();
    EXPECT_EQ(ads_->VisibleBanner(), AdPosition::Bottom);
    banner->Destroy();
    EXPECT_FALSE(ads_->VisibleBanner());
    ads_->RemoveListener(listener);
}

TEST_F(HouseAdsTest, SwitchedOffOrFailingPlacementsNeverLoadAndSaySoOnce) {
    struct Case {
        const char* name;
        bool off, fail;
    };
    for (const Case& c : {Case{"off", true, false}, Case{"fail", false, true}}) {
        SCOPED_TRACE(c.name);
        Debug::Clear();
        HouseAdsOptions o = Options();
        o.banner = o.interstitial = o.rewardedVideo = {c.off, c.fail};
        // Reel failure is left out because it concerns showing, not loading;
        // AReelVideoReportsHowItEnded covers it.
        o.reelVideo = {c.off, false};
        Make(o);
        std::unique_ptr<BannerView> banner = ads_->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
        std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
        // Asking three times shows that the error is not repeated. Each round runs 3 seconds, past
        // the 2 second delay, so a request has had its time before the next is made.
        for (int i = 0; i < 3; ++i) {
            banner->LoadAd({});
            interstitial->LoadAd({});
            video_->LoadAd({}, "v");
            if (c.off) ads_->Initialize("game", false);
            Run(kDelay + 1);
        }
        banner->Show();
        EXPECT_FALSE(ads_->VisibleBanner());
        EXPECT_FALSE(interstitial->IsLoaded());
        EXPECT_FALSE(video_->IsLoaded());
        EXPECT_FALSE(ads_->IsReady("rewardedVideo"));
        // Switched off, all four placements complain. In the failing case the reel is neither
        // failing nor initialised, which leaves three.
        EXPECT_EQ(ErrorLines(), c.off ? 4u : 3u) << "one line a placement";
        interstitial->Show();
        EXPECT_FALSE(ads_->PlacardUp());
    }
}

// The countdown is 5 seconds: closing after 4.8 gives only "closed", after 5.1 the reward comes
// first and "closed" second. Running out the countdown raises nothing by itself; the close
// decides.
TEST_F(HouseAdsTest, ARewardedVideoPaysOnlyWhenClosedAfterItsCountdown) {
    struct Case {
        const char* name;
        double watched;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"closed at once", 0.1, {"closed"}},
        {"closed a moment before the end", kVideo - 0.2, {"closed"}},
        {"closed after the end", kVideo + 0.1, {"rewarded coins 10", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        events_.clear();
        video_->LoadAd({}, "v");
        Run(kDelay + 0.1);
        ASSERT_TRUE(video_->IsLoaded());
        video_->Show();
        ASSERT_TRUE(ads_->PlacardUp());
        EXPECT_EQ(ads_->placard()->kind, PlacardKind::RewardedVideo);
        EXPECT_FALSE(video_->IsLoaded()) << "one showing per load";
        Run(c.watched);
        ads_->ClosePlacard();
        EXPECT_FALSE(ads_->PlacardUp());
        EXPECT_TRUE(events_.empty()) << "nothing is raised inside the close";
        // The close only queues its events, and this tick hands them out. Without it events_ would
        // still be empty.
        ads_->Tick(1.0 / 30);
        EXPECT_EQ(events_, c.events);
    }
}

TEST_F(HouseAdsTest, AReelVideoReportsHowItEnded) {
    struct Case {
        const char* name;
        bool fail;
        double watched;
        std::vector<std::string> heard;
        bool placard;
    };
    // A failing video puts up no placard and is never reported as started. It also gives no error
    // line, unlike a placement that was not ready, as the next test shows.
    const std::vector<Case> cases = {
        {"watched", false, kVideo + 0.1, {"started rewardedVideo", "finished rewardedVideo completed"}, true},
        {"closed early", false, 1, {"started rewardedVideo", "finished rewardedVideo skipped"}, true},
        {"failing", true, 0, {"finished rewardedVideo failed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseAdsOptions o = Options();
        o.reelVideo.fail = c.fail;
        Make(o);
        Listener listener;
        ads_->AddListener(listener);
        ads_->Initialize("game", true);
        EXPECT_TRUE(ads_->testMode());
        Run(kDelay + 0.1);
        // Drops what was heard while loading, so that only the showing is compared.
        listener.heard.clear();
        ads_->Show("rewardedVideo");
        EXPECT_EQ(ads_->PlacardUp(), c.placard);
        EXPECT_FALSE(ads_->IsReady("rewardedVideo")) << "the next video needs another initialisation";
        Run(c.watched);
        // In the failing case there is no placard to close, and the call must then add nothing to
        // what is heard.
        ads_->ClosePlacard();
        ads_->Tick(1.0 / 30);
        EXPECT_EQ(listener.heard, c.heard);
        ads_->RemoveListener(listener);
    }
}

TEST_F(HouseAdsTest, ShowingAReelPlacementThatIsNotReadyFails) {
    Make();
    Listener listener;
    ads_->AddListener(listener);
    ads_->Show("rewardedVideo");
    ads_->Tick(0.1);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"error placement is not ready", "finished rewardedVideo failed"}));
    EXPECT_FALSE(ads_->PlacardUp());
    ads_->RemoveListener(listener);
}

TEST_F(HouseAdsTest, AnInterstitialShowsOncePerLoad) {
    Make();
    std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
    interstitial->Show();
    EXPECT_FALSE(ads_->PlacardUp()) << "not loaded: nothing";
    interstitial->LoadAd({});
    Run(kDelay + 0.1);
    interstitial->Show();
    ASSERT_TRUE(ads_->PlacardUp());
    EXPECT_EQ(ads_->placard()->kind, PlacardKind::Interstitial);
    // Closed without a single tick in between: the 3 seconds set for interstitials do not hold
    // back the close.
    ads_->ClosePlacard();
    interstitial->Show();
    EXPECT_FALSE(ads_->PlacardUp());
}

TEST_F(HouseAdsTest, APlacardTakesTheFramesInputAndOnlyItsCloseControlAnswers) {
    Make();
    const HouseAdsLayout layout = HouseAdsLayout::For(kScreen);
    InputState untouched = TapAt(layout.card.center());
    EXPECT_FALSE(screen_->Intercept(untouched, kScreen));
    EXPECT_EQ(untouched.touchCount, 1) << "without a placard the game gets everything";
    EXPECT_TRUE(untouched.mouseDown);

    video_->LoadAd({}, "v");
    Run(kDelay + 0.1);
    video_->Show();
    struct Case {
        const char* name;
        Vector2 at;
        bool escape;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"a tap on the card", layout.card.center(), false, false},
        {"a tap beside the card", {5, 5}, false, false},
        {"a tap on the close control", layout.close.center(), false, true},
        {"Escape", {5, 5}, true, true},
    };
    // The cases depend on their order. The first two leave the placard up for the next one; the
    // tap on the close control takes it down, so the Escape case has to load and show again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!ads_->PlacardUp()) {
            video_->LoadAd({}, "v");
            Run(kDelay + 0.1);
            video_->Show();
        }
        ASSERT_TRUE(ads_->PlacardUp());
        InputState press = TapAt(c.at);
        // Holds for the close control too. Were the press to close the placard, the release would
        // find none up and go through to the game.
        EXPECT_FALSE(screen_->Intercept(press, kScreen)) << "a press alone is no click";
        EXPECT_EQ(press.touchCount, 0);
        InputState in = ReleaseAt(c.at);
        // The release lands on the same point that closed nothing in the second case, so only the
        // key can be what closes it.
        if (c.escape) in.keysDown[static_cast<std::size_t>(KeyCode::Escape)] = true;
        EXPECT_EQ(screen_->Intercept(in, kScreen), c.closes);
        EXPECT_EQ(ads_->PlacardUp(), !c.closes);
        EXPECT_EQ(in.touchCount, 0);
        EXPECT_FALSE(in.mouseUp);
        EXPECT_FALSE(in.mouseHeld);
        EXPECT_FALSE(in.keys[static_cast<std::size_t>(KeyCode::LeftArrow)]);
        // Escape is swallowed even when it has just closed the placard, so the game does not act
        // on the same key press.
        EXPECT_FALSE(in.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
        EXPECT_EQ(in.steering.keys, 0);
    }
}

TEST_F(HouseAdsTest, TheEngineFindsTheBoundHouseAds) {
    Make();
    EXPECT_EQ(HouseAds::Bound(), nullptr);
    ActiveAds::Bind(ads_.get(), ads_.get());
    EXPECT_EQ(HouseAds::Bound(), ads_.get());
    // The binding outlives this test while the provider does not, so it must be undone before the
    // fixture is destroyed.
    ActiveAds::Bind(nullptr, nullptr);
}

TEST_F(HouseAdsTest, TheCloseControlSitsOnTheCardOnEveryScreenShape) {
    for (const Vector2 screen :
         {Vector2{540, 960}, Vector2{1920, 1080}, Vector2{768, 1024}, Vector2{320, 1400}}) {
        const HouseAdsLayout l = HouseAdsLayout::For(screen);
        const Rect whole{0, 0, screen.x, screen.y};
        EXPECT_TRUE(whole.Contains({l.card.x, l.card.y}) && whole.Contains({l.card.xMax(), l.card.yMax()}));
        // Overlap is enough: the control may stick out over the card's corner, but the next check
        // keeps its far corner on the screen.
        EXPECT_TRUE(l.card.Overlaps(l.close));
        EXPECT_TRUE(whole.Contains({l.close.xMax(), l.close.yMax()}));
        EXPECT_GT(l.close.width, 40 * l.scale) << "big enough for a finger";
    }
}

TEST_F(HouseAdsTest, AdsLetGoOfEarlyAreForgottenAndTheirLoadsDropped) {
    Make();
    int loads = 0;
    {
        std::unique_ptr<BannerView> banner = ads_->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
        banner->OnAdLoaded.Add(this, [&](BannerView&, const AdEventArgs&) { ++loads; });
        banner->LoadAd({});
        std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
        interstitial->LoadAd({});
    }
    Run(kDelay + 0.1);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(ads_->VisibleBanner());
}

TEST_F(HouseAdsTest, AnObjectThatOutlivesItsProviderIsInert) {
    Make();
    std::unique_ptr<BannerView> banner = ads_->CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
    // The screen goes first because it refers to the provider. From here on video_ must not be
    // used either.
    screen_.reset();
    ads_.reset();
    // Apart from the one expectation, the test is that these calls return without touching the
    // destroyed provider.
    banner->LoadAd({});
    banner->Show();
    interstitial->LoadAd({});
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
}

TEST_F(HouseAdsTest, SteadyFramesAllocateNothing) {
    Make();
    std::unique_ptr<InterstitialAd> interstitial = ads_->CreateInterstitial("i");
    Listener listener;
    ads_->AddListener(listener);
    interstitial->LoadAd({});
    video_->LoadAd({}, "v");
    ads_->Initialize("game", false);
    // Lets all loads finish before counting starts, since the "ready" message builds a string in
    // the listener.
    Run(kDelay + 0.1);
    listener.heard.reserve(16);
    AllocationCounter counter;
    Run(10);
    video_->Show();  // a placard counting down
    // Runs past the 5 second countdown but leaves the placard open: closing it would make the
    // fixture's handlers build strings, and those allocations would be counted as well.
    Run(10);
    EXPECT_EQ(counter.Count(), 0u);
    ads_->RemoveListener(listener);
}

}  // namespace
}  // namespace qw::test
