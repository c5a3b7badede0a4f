// Every way the game pays carrots, on a balance at the top of int: the balance stays at the top, in
// memory and in the store, instead of wrapping to a large negative number that is then saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <vector>

#include "app/register_types.hpp"
#include "creatures/scr_carrot.hpp"
#include "market/scr_billing.hpp"
#include "menu/scr_carrotMenu.hpp"
#include "menu/scr_dailyBonus.hpp"
#include "profile/profile_keys.hpp"
#include "services/ad_test_support.hpp"
#include "services/scr_reelVideoAdsManager.hpp"
#include "services/scr_videoAdsManager.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using P = scr_playerProfile;
namespace keys = ProfileKeys;

class CarrotBalanceLimits : public AdTest {
  public:
    void SetUp() override {
        AdTest::SetUp();
        app::RegisterAllTypes();  // the daily bonus invokes its own methods by name
    }
    template <class C>
    C* Add(const char* name) {
        return engine_.world().CreateObject(name).AddComponent<C>();
    }
    void Pickup() {
        GameObject& bunny = engine_.world().CreateObject("bunny");
        bunny.SetLayer(9);
        Add<scr_carrot>("carrot")->OnTriggerEnter2D(bunny);
    }
    void MenuTap() { Add<scr_carrotMenu>("menu carrot")->CarrotTapped(); }
    void DailyBonus() { Add<scr_dailyBonus>("dailyBonusMenu")->GiveBonus(); }
    void CarrotPack() {
        auto* pack = Add<scr_billing>("btn_pack");
        pack->amount = 1000;
        pack->Purchase();
    }
    void Video() {
        auto* manager = Add<scr_videoAdsManager>("Ads");
        Frame();  // its first frame asks for a video
        mobile_.video.loaded = true;
        manager->ShowAd();
        mobile_.video.loaded = false;
        mobile_.Reward(10, "coins");
        mobile_.Close();
        Frame();
    }
    void ReelVideo() {
        P::watchedReelAdToday = false;  // one reel reward a day; each earning here is on a new one
        Add<scr_reelVideoAdsManager>("Daily");
        Frame();
        reel_.Ready();
        Frame();
        reel_.Finish(ReelShowResult::Completed);
        Frame();
    }
};

TEST_F(CarrotBalanceLimits, EveryEarningOnABalanceAtTheTopKeepsItThere) {
    struct Case {
        const char* what;
        std::function<void(CarrotBalanceLimits&)> earn;
    };
    const std::vector<Case> cases = {
        {"a run carrot picked up", &CarrotBalanceLimits::Pickup},
        {"a menu carrot tapped", &CarrotBalanceLimits::MenuTap},
        {"the daily bonus", &CarrotBalanceLimits::DailyBonus},
        {"a carrot pack", &CarrotBalanceLimits::CarrotPack},
        {"a rewarded video", &CarrotBalanceLimits::Video},
        {"a reel video", &CarrotBalanceLimits::ReelVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P::openedContinuousDays = 5;
        P::carrots = INT_MAX - 1;
        store_.SetInt(keys::kCarrots, P::carrots);
        c.earn(*this);  // up to the top
        c.earn(*this);  // and one more past it
        EXPECT_EQ(P::carrots, INT_MAX);
        EXPECT_EQ(store_.GetInt(keys::kCarrots, -1), INT_MAX) << "the stored balance is the top, not a wrap";
    }
}

TEST_F(CarrotBalanceLimits, CountersOfThePickupAndTheTapStopAtTheTop) {
    P::carrots = 0;
    P::counter_ingameCarrotsCollected = INT_MAX;
    P::counter_carrotsTapped = INT_MAX - 1;  // cleared again by the tap itself
    Pickup();
    MenuTap();
    EXPECT_EQ(P::counter_ingameCarrotsCollected, INT_MAX);
    EXPECT_EQ(P::counter_carrotsTapped, 0);
    EXPECT_EQ(P::carrots, 2);
}

TEST_F(CarrotBalanceLimits, AStreakEditedFarOutOfRangeNeverTakesCarrots) {
    struct Case {
        int streak, balance, after;
    };
    for (const Case& c : {Case{INT_MAX, 100, 150}, Case{INT_MIN, 100, 100}, Case{-3, 100, 100}}) {
        SCOPED_TRACE(c.streak);
        P::openedContinuousDays = c.streak;
        P::carrots = c.balance;
        DailyBonus();
        EXPECT_EQ(P::carrots, c.after);
        EXPECT_EQ(store_.GetInt(keys::kCarrots, -1), c.after);
    }
}

// A balance written by hand as 99999999999 in the file: read as missing it became 0, and the next
// pickup stored 1 over it.
TEST_F(CarrotBalanceLimits, AWideBalanceInTheFileLoadsAsTheTopAndTheNextPickupKeepsIt) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    ASSERT_TRUE(store_.Open(file));
    store_.SetInt(keys::kCarrots, 1);
    store_.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 99999999999 WHERE key = 'ppCarrots';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(store_.Open(file));
    LoadProfile();
    EXPECT_EQ(P::carrots, INT_MAX);
    Pickup();
    EXPECT_EQ(P::carrots, INT_MAX);
    store_.Close();
    ASSERT_TRUE(store_.Open(file));
    EXPECT_EQ(store_.GetInt(keys::kCarrots, -1), INT_MAX);
    store_.Close();
}

}  // namespace
}  // namespace qw::test
