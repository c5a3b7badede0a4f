// The market of the run scene as a player uses it: buy with a balance, see the marks, start play.
#include <gtest/gtest.h>

#include "market/scr_moveGRP.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "profile/profile_keys.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/run_scene.hpp"

namespace run_test {
namespace {

class MarketScene : public RunScene {
  protected:
    // Done in the body, when the store member has been constructed. The base part of the fixture
    // is already built by then.
    MarketScene() { qw::PlayerPrefs::Bind(&store); }
    ~MarketScene() override {
        // The engine goes first, while the store is still alive and bound: store is a member of
        // this class and would otherwise be destroyed before the base's engine, leaving the scene
        // to shut down with a dead store.
        engine.reset();
        scr_playerProfile::carrots = 0;
        qw::PlayerPrefs::Bind(nullptr);
    }
    // Builds the path of an item's buy button, or of something below it: Item("whale",
    // "/lbl_price") ends in item_whale/btn_buy/lbl_price.
    static std::string Item(const char* id, const char* rest = "") {
        return std::string("Canvas/GRP_market/GRP_items/item_") + id + "/btn_buy" + rest;
    }
    qw::Button& BuyButton(const char* id) { return Get<qw::Button>(Item(id).c_str()); }
    // Asks for the state in the hierarchy, so an active object under a hidden parent counts as not
    // shown.
    bool Shown(const std::string& path) { return At(path.c_str()).activeInHierarchy(); }
    // Fetches the bunny anew on each call; a pointer kept by the fixture would not survive the
    // scene load that one of the tests makes.
    bool Bought(productID id) { return scr_player::instance()->powerUp(id); }

    qw::PreferencesStore store;  // in memory
};

// These names are parts of scene paths, for the items and for the inventory icons alike, so they
// have to match the scene's object names exactly.
constexpr const char* kIds[] = {"whale", "superChicken", "superClock", "superSkippy", "superOwl"};

TEST_F(MarketScene, EveryItemShowsItsPriceAndIsOffWhileTheBalanceIsShort) {
    scr_playerProfile::carrots = 0;
    Frames(2);
    for (const char* id : kIds) {
        SCOPED_TRACE(id);
        // Rules out a label of 0 but does not pin the amount; the prices are checked through the
        // balances in the tests below.
        EXPECT_NE(Get<qw::Text>(Item(id, "/lbl_price").c_str()).text, "0");
        EXPECT_FALSE(BuyButton(id).interactable);
        EXPECT_TRUE(Shown(Item(id, "/lbl_notEnough")));
        EXPECT_FALSE(Shown(Item(id, "/lbl_activated")));
        // Exact comparison works here because 0.25 has an exact binary form.
        EXPECT_EQ(
            Get<qw::Image>((std::string("Canvas/GRP_market/inventory/icon_") + id + "/icon").c_str()).color.a,
            0.25f)
            << "an inventory icon starts dimmed";
    }
}

TEST_F(MarketScene, BuysWithAScriptedBalanceThenStartsPlayWithTheFlagsSet) {
    scr_playerProfile::carrots = 160;
    // Storing 160 first gives the later check something to compare with: the balance falls to 10
    // while the stored value stays at 160.
    scr_playerProfile::SaveCarrots();
    Frames(2);
    // Both clicks come without a frame between them, so each must take its price at once: 160 - 50
    // - 100 = 10.
    BuyButton("superChicken").Click();  // 50
    BuyButton("superSkippy").Click();   // 100
    EXPECT_EQ(scr_playerProfile::carrots, 10);
    EXPECT_EQ(qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, -1), 160) << "the purchase is not stored";
    EXPECT_TRUE(Bought(productID::superChicken));
    EXPECT_TRUE(Bought(productID::superSkippy));
    EXPECT_FALSE(Bought(productID::superOwl));
    EXPECT_TRUE(Shown(Item("superChicken", "/lbl_activated")));
    EXPECT_TRUE(Shown("Canvas/GRP_market/inventory/icon_superChicken/prtcl_super")) << "the effect glows";
    EXPECT_FALSE(Shown("Canvas/GRP_market/inventory/icon_superOwl/prtcl_super"));
    // The other items do not hear of the changed balance; their buttons follow it at the next
    // physics step, so a frame has to pass first.
    Frames(1);
    EXPECT_FALSE(BuyButton("superOwl").interactable) << "10 carrots left: the dearer items are off";
    BuyButton("superChicken").Click();
    EXPECT_EQ(scr_playerProfile::carrots, 10) << "a bought item cannot be bought again";

    Get<qw::Toggle>("Canvas/tgl_market").SetIsOn(false);
    // The panel stays open for about half a second after its toggle goes off, so the mode changes
    // some frames later and not with SetIsOn.
    Frames(20);
    EXPECT_EQ(scr_sceneManager::gameMode, mode::ingame);
    EXPECT_TRUE(Bought(productID::superChicken)) << "the flags last through the run";
    EXPECT_TRUE(Bought(productID::superSkippy));
}

TEST_F(MarketScene, TheFlagsStartAfreshWithTheNextLoadOfTheScene) {
    scr_playerProfile::carrots = 500;
    // This stored 500 is what the reloaded scene finds, because the purchases below lower the
    // balance in memory without storing it.
    scr_playerProfile::SaveCarrots();
    Frames(2);
    for (const char* id : kIds) BuyButton(id).Click();
    // The sum of the scene's five prices matches the balance exactly, so a changed price in the
    // scene shows up here. It also shows that a last item costing all that is left can be bought.
    ASSERT_EQ(scr_playerProfile::carrots, 0) << "the five cost 500 together";
    for (int id = 0; id < kProductCount; ++id) EXPECT_TRUE(Bought(static_cast<productID>(id)));
    engine->LoadSceneNow("sc_inGame");
    Frames(2);
    for (int id = 0; id < kProductCount; ++id) EXPECT_FALSE(Bought(static_cast<productID>(id)));
    EXPECT_EQ(scr_playerProfile::carrots, 500) << "the new scene's profile load reads the stored balance";
    EXPECT_TRUE(BuyButton("superOwl").interactable);
}

TEST_F(MarketScene, ThePagesSwitchAndTheNotEnoughPageLeadsBack) {
    scr_playerProfile::carrots = 0;
    Frames(2);
    auto& items = Get<scr_moveGRP>("Canvas/GRP_market/GRP_items");
    auto& packs = Get<scr_moveGRP>("Canvas/GRP_market/GRP_store");
    EXPECT_EQ(packs.transform().position().x, -300);
    Get<qw::Button>("Canvas/GRP_market/GRP_items/btn_switch").Click();
    // Both pages have to come to rest, because a switch button ignores presses while its own page
    // slides off, and the x checks are exact.
    Frames(45);
    EXPECT_EQ(items.transform().position().x, -300);
    EXPECT_EQ(packs.transform().position().x, 0);
    // The pack takes the balance from 0 to 100 and stores it in the same click, unlike a purchase,
    // which leaves the store alone.
    Get<qw::Button>("Canvas/GRP_market/GRP_store/pack_small/btn_get").Click();
    EXPECT_EQ(scr_playerProfile::carrots, 100);
    EXPECT_EQ(qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, -1), 100) << "a pack is stored at once";
    Get<qw::Button>("Canvas/GRP_market/GRP_store/btn_switch").Click();
    Frames(45);
    EXPECT_EQ(items.transform().position().x, 0);

    Get<qw::Button>(Item("whale", "/lbl_notEnough").c_str()).Click();
    EXPECT_TRUE(Shown("Canvas/GRP_market/GRP_notEnoughCarrots"));
    EXPECT_FALSE(Shown("Canvas/GRP_market/GRP_items"));
    Get<qw::Button>("Canvas/GRP_market/GRP_notEnoughCarrots/btn_cancel").Click();
    EXPECT_FALSE(Shown("Canvas/GRP_market/GRP_notEnoughCarrots"));
    EXPECT_TRUE(Shown("Canvas/GRP_market/GRP_items"));
    // The pack page is active as well, although the items page is the one in view: the two are
    // told apart by their x position, and the active flag is used only to make room for the
    // not-enough page.
    EXPECT_TRUE(Shown("Canvas/GRP_market/GRP_store"));
}

}  // namespace
}  // namespace run_test
