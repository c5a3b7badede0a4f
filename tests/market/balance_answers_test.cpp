// The carrot balance where it is spent: it stays in sight over the market and the continue dialog,
// answers every purchase and grant, and the dialog's yes looks short when the balance is; the
// power-ups bought show in the run's display.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/run_scene.hpp"

namespace run_test {
namespace {

constexpr const char* kPlate = "Canvas/carrotPlate";
constexpr const char* kShopBalance = "Canvas/GRP_continue/carrotShop/balance";

class BalanceAnswers : public RunScene {
  protected:
    BalanceAnswers() {
        qw::PlayerPrefs::Bind(&store);
        // The counters are static and outlive a test, so they are set to zero before and after.
        scr_playerProfile::counter_gamesContinued = 0;
    }
    ~BalanceAnswers() override {
        // The engine goes first, while the store is still bound and alive; left to the base class,
        // it would be destroyed after store.
        engine.reset();
        scr_playerProfile::carrots = 0;
        scr_playerProfile::counter_gamesContinued = 0;
        qw::PlayerPrefs::Bind(nullptr);
    }
    void Click(const std::string& path) { Get<qw::Button>(path.c_str()).Click(); }
    // The plate swells and its glow shows while the counter answers.
    bool Answering(const char* plate) {
        // Both signs are required; the 1.01 threshold keeps a plate at its resting scale of 1 from
        // counting.
        return At((std::string(plate) + "/glow").c_str()).activeInHierarchy() &&
               At(plate).transform().localScale().x > 1.01f;
    }
    static std::string Buy(const char* id) {
        return std::string("Canvas/GRP_market/GRP_items/item_") + id + "/btn_buy";
    }

    qw::PreferencesStore store;  // in memory
};

TEST_F(BalanceAnswers, EveryPurchaseAndGrantInTheMarketAnswersOnTheBalanceAndNothingElseDoes) {
    scr_playerProfile::carrots = 60;
    Frames(2);
    EXPECT_FALSE(Answering(kPlate));
    Click(Buy("superOwl"));  // 125: short, nothing bought
    Frames(3);
    EXPECT_FALSE(Answering(kPlate)) << "a refused purchase spends nothing and says so elsewhere";

    struct Case {
        const char* name;
        std::string button;
        int carrotsAfter;
    };
    // Run in order on one balance: 60 - 50 = 10 after the purchase, then 10 + 100 = 110 after the
    // grant. Swapping them would change both numbers.
    const Case cases[] = {
        {"a purchase", Buy("superChicken"), 10},
        {"a grant", "Canvas/GRP_market/GRP_store/pack_small/btn_get", 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.button);
        EXPECT_EQ(scr_playerProfile::carrots, c.carrotsAfter);
        Frames(3);
        EXPECT_TRUE(Answering(kPlate));
        // Makes 33 frames since the click, counting the 3 above.
        Frames(30);
        EXPECT_FALSE(Answering(kPlate)) << "the answer is short";
        EXPECT_FLOAT_EQ(At(kPlate).transform().localScale().x, 1) << "and the plate settles back";
    }
    // The continue dialog was not opened, so its own balance stays hidden.
    EXPECT_FALSE(At(kShopBalance).activeInHierarchy());
}

TEST_F(BalanceAnswers, BoughtPowerUpsShowInTheRunOnceTheMarketCloses) {
    scr_playerProfile::carrots = 200;
    Frames(2);
    Click(Buy("superSkippy"));
    Get<qw::Toggle>("Canvas/tgl_market").SetIsOn(false);
    // Closing the market may take a number of frames, so this waits for the mode to change but
    // gives up after 60, and the assertion below then reports it.
    for (int i = 0; i < 60 && scr_sceneManager::gameMode != mode::ingame; ++i) Frames(1);
    ASSERT_EQ(scr_sceneManager::gameMode, mode::ingame);
    Frames(1);
    EXPECT_FALSE(At("Canvas/GRP_market").activeInHierarchy());
    for (const char* id : {"superChicken", "superClock", "superSkippy", "superOwl", "whale"}) {
        SCOPED_TRACE(id);
        const std::string icon = std::string("Canvas/activePowerUps/icon_") + id;
        ASSERT_TRUE(At(icon.c_str()).activeInHierarchy());
        const bool bought = std::string(id) == "superSkippy";
        // The icons are active for all five power-ups; the alpha alone tells them apart, 1 for the
        // one bought and 0 for the others.
        EXPECT_EQ(Get<qw::Image>(icon.c_str()).color.a, bought ? 1.0f : 0.0f);
    }
}

TEST_F(BalanceAnswers, TheDialogsYesLooksShortWhileTheBalanceIsAndStillOpensThePacks) {
    Frames(2);
    // One short of the price, so the dialog must show the shortage.
    scr_playerProfile::carrots = 24;
    At("Canvas/GRP_continue").SetActive(true);  // the price is now 25
    Frames(1);
    const qw::Image& yes = Get<qw::Image>("Canvas/GRP_continue/dialogBox/btn_yes");
    EXPECT_LT(yes.color.r, 0.9f) << "dimmed";
    EXPECT_TRUE(At("Canvas/GRP_continue/dialogBox/btn_yes/short").activeInHierarchy());
    // Dimmed but still clickable, because this button also opens the packs.
    EXPECT_TRUE(Get<qw::Button>("Canvas/GRP_continue/dialogBox/btn_yes").interactable);
    EXPECT_TRUE(At(kPlate).activeInHierarchy()) << "the balance shows over the dialog";

    Click("Canvas/GRP_continue/dialogBox/btn_yes");
    ASSERT_TRUE(At("Canvas/GRP_continue/carrotShop").activeInHierarchy());
    Click("Canvas/GRP_continue/carrotShop/pack_small/btn_get");
    Frames(3);
    EXPECT_TRUE(Answering(kShopBalance)) << "the shop's own balance answers the grant";
    Click("Canvas/GRP_continue/carrotShop/btn_done");
    Frames(1);
    // 24 + 100 = 124, above the price of 25. yes is a reference, so this reads the button's
    // present colour, not the dimmed one seen before.
    EXPECT_EQ(yes.color, qw::Color::white()) << "124 carrots pay for it";
    EXPECT_FALSE(At("Canvas/GRP_continue/dialogBox/btn_yes/short").activeInHierarchy());
}

}  // namespace
}  // namespace run_test
