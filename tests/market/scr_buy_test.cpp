/*
 * Runs purchases against a bunny, a static carrot balance and an in-memory store, using shop items
 * built by hand. A sale lowers the balance, sets the bunny's flag, updates the item's marks,
 * button and icon, and raises an event for effects that listen. The physics step then brings
 * buttons and marks in line with the balance, which another item may have changed. Purchases do
 * not write to the store, so several tests compare the balance in memory with the stored one.
 * Flags and balance are shared by the items of a test, so the loops set them afresh.
 */
#include "market/scr_buy.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "market/market_world.hpp"
#include "market/scr_powerUpSuperFX.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "profile/profile_keys.hpp"

namespace run_test {
namespace {

class Buy : public MarketWorld {
  protected:
    // Holds plain pointers to objects that the world owns, so an Item is good only while that
    // world keeps them.
    struct Item {
        scr_buy* buy;
        qw::Button* button;
        qw::GameObject* bought;
        qw::GameObject* notEnough;
        qw::Image* icon;
    };
    // Builds an unsold item: both marks off and the icon dimmed, so whatever is lit after a
    // purchase was lit by it. The Button sits on the same object as scr_buy and is not handed
    // over, so scr_buy must find it there; likewise it gets the icon's object and must find the
    // Image on it.
    Item MakeItem(productID id, int price) {
        Item it{};
        it.bought = &world.CreateObject("lbl_activated");
        it.bought->SetActive(false);
        it.notEnough = &world.CreateObject("lbl_notEnough");
        it.notEnough->SetActive(false);
        it.icon = world.CreateObject("icon").AddComponent<qw::Image>();
        it.icon->color = {0.25f, 0.25f, 0.25f, 0.25f};
        qw::GameObject& o = world.CreateObject("btn_buy");
        it.button = o.AddComponent<qw::Button>();
        it.buy = o.AddComponent<scr_buy>();
        it.buy->price = price;
        it.buy->ID = id;
        it.buy->lbl_activated = it.bought;
        it.buy->lbl_notEnough = it.notEnough;
        it.buy->inventoryItem = &it.icon->gameObject();
        return it;
    }
};

TEST_F(Buy, APurchaseTakesThePriceOrShowsTheNotEnoughMark) {
    struct Case {
        int balance, price;
        bool sells;
        int left;
    };
    // The price may use up the balance exactly (100 for 100 leaves 0), while one carrot short is
    // refused and leaves the balance as it was. A free item sells at 0 but not at -5, since -5 is
    // still below the price.
    const Case cases[] = {
        {100, 100, true, 0}, {250, 100, true, 150}, {99, 100, false, 99},
        {0, 1, false, 0},    {0, 0, true, 0},       {-5, 0, false, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " carrots, price " << c.price);
        bunny->pUpActivated = {};
        scr_playerProfile::carrots = c.balance;
        Item it = MakeItem(productID::superOwl, c.price);
        // Called before any frame has run, so the item must be able to sell without having been
        // through a physics step.
        it.buy->Purchase();
        EXPECT_EQ(scr_playerProfile::carrots, c.left);
        EXPECT_EQ(Bought(productID::superOwl), c.sells);
        EXPECT_EQ(it.bought->activeSelf(), c.sells);
        EXPECT_EQ(it.notEnough->activeSelf(), !c.sells);
        // A refusal leaves the button on; switching it off for a short balance is the work of the
        // physics step.
        EXPECT_EQ(it.button->interactable, !c.sells);
        EXPECT_EQ(it.icon->color == qw::Color::white(), c.sells) << "the inventory icon lights when bought";
    }
}

TEST_F(Buy, EachItemSetsOnlyItsOwnFlag) {
    for (int id = 0; id < kProductCount; ++id) {
        SCOPED_TRACE(id);
        bunny->pUpActivated = {};
        // Exactly the price, renewed for each id, since the purchase before has spent it.
        scr_playerProfile::carrots = 10;
        Item it = MakeItem(static_cast<productID>(id), 10);
        it.buy->Purchase();
        for (int other = 0; other < kProductCount; ++other)
            EXPECT_EQ(bunny->pUpActivated[static_cast<std::size_t>(other)], other == id);
    }
}

TEST_F(Buy, ABoughtItemCannotBeBoughtAgain) {
    scr_playerProfile::carrots = 100;
    Item it = MakeItem(productID::superChicken, 30);
    it.buy->Purchase();
    ASSERT_EQ(scr_playerProfile::carrots, 70);
    // Calls the component directly and so goes past the switched-off button: the bunny's flag
    // itself has to stop the second sale, with 70 carrots still enough for a price of 30.
    it.buy->Purchase();
    EXPECT_EQ(scr_playerProfile::carrots, 70);
    Step();
    EXPECT_FALSE(it.button->interactable) << "the physics step keeps a bought item's button off";
    EXPECT_TRUE(it.bought->activeSelf());
    it.buy->Purchase();
    EXPECT_EQ(scr_playerProfile::carrots, 70);
}

// In memory 120 - 50 = 70 while the store keeps 120. The next save writes the whole balance, 70 +
// 1 = 71, and so carries the purchase with it.
TEST_F(Buy, ThePurchaseIsStoredOnlyByTheNextStoreOfTheBalance) {
    scr_playerProfile::carrots = 120;
    scr_playerProfile::SaveCarrots();
    Item it = MakeItem(productID::superClock, 50);
    it.buy->Purchase();
    EXPECT_EQ(scr_playerProfile::carrots, 70);
    EXPECT_EQ(qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, -1), 120) << "nothing stored by the purchase";
    scr_playerProfile::carrots += 1;  // a carrot picked up stores the balance
    scr_playerProfile::SaveCarrots();
    EXPECT_EQ(qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, -1), 71);
}

TEST_F(Buy, EveryPhysicsStepFollowsTheBalance) {
    struct Case {
        int balance;
        bool bought;
        bool interactable, notEnough, boughtMark;
    };
    // Price 40, button and marks set to the opposite of what each step must leave; a bought
    // item's button is off from its purchase on and the step leaves it so.
    const Case cases[] = {
        {39, false, false, true, false}, {40, false, true, false, false}, {500, false, true, false, false},
        {0, true, false, false, true},   {500, true, false, false, true},
    };
    Item it = MakeItem(productID::superSkippy, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " carrots, bought " << c.bought);
        scr_playerProfile::carrots = c.balance;
        bunny->pUpActivated[static_cast<std::size_t>(productID::superSkippy)] = c.bought;
        // With 39 carrots and a price of 40 the button starts on and the mark off, and the step
        // must turn both round. A bought item starts with its button off, the state a purchase
        // leaves.
        it.button->interactable = c.bought ? false : !c.interactable;
        it.notEnough->SetActive(!c.notEnough);
        it.bought->SetActive(false);
        Step();
        EXPECT_EQ(it.button->interactable, c.interactable);
        // For a bought item the not-enough mark is left unchecked, so these cases set no rule for
        // it.
        if (!c.bought) {
            EXPECT_EQ(it.notEnough->activeSelf(), c.notEnough);
        }
        EXPECT_EQ(it.bought->activeSelf(), c.boughtMark);
    }
}

// Two items draw on one balance: 60 - 50 = 10 is less than the other's 40. Buying the first does
// not touch the second's button; that follows at the next step.
TEST_F(Buy, TheBalanceFallingBelowThePriceDisablesTheButtonAtTheNextStep) {
    scr_playerProfile::carrots = 60;
    Item cheap = MakeItem(productID::superOwl, 50);
    Item dear = MakeItem(productID::superChicken, 40);
    Step();
    ASSERT_TRUE(dear.button->interactable);
    cheap.buy->Purchase();
    EXPECT_EQ(scr_playerProfile::carrots, 10);
    Step();
    EXPECT_FALSE(dear.button->interactable);
    EXPECT_TRUE(dear.notEnough->activeSelf());
    // A direct purchase with the button already off must also be refused, leaving the 10 carrots
    // and the mark in place.
    dear.buy->Purchase();
    EXPECT_TRUE(dear.notEnough->activeSelf());
    EXPECT_EQ(scr_playerProfile::carrots, 10);
    EXPECT_FALSE(Bought(productID::superChicken));
}

TEST_F(Buy, RaisesOnActivatingAfterThePurchaseOnly) {
    scr_playerProfile::carrots = 5;
    Item it = MakeItem(productID::whale, 10);
    // An effect that listens for purchases, already showing and started.
    qw::GameObject& fx = world.CreateObject("prtcl_super");
    fx.SetActive(false);
    auto* listener = world.CreateObject("whale").AddComponent<scr_powerUpSuperFX>();
    listener->ID = productID::whale;
    listener->prtcl_super = &fx;
    // The effect subscribes when it starts; without this frame the successful purchase below would
    // reach no one.
    Frames(1);
    it.buy->Purchase();
    EXPECT_FALSE(fx.activeSelf()) << "a refused purchase raises nothing";
    scr_playerProfile::carrots = 10;
    it.buy->Purchase();
    // The effect switches on only if its flag is set when the handler runs, so this also fixes the
    // order inside Purchase: flag first, event second.
    EXPECT_TRUE(fx.activeSelf()) << "raised with the flag already set";
}

TEST_F(Buy, WithoutABunnyNothingIsSold) {
    scr_playerProfile::carrots = 100;
    Item it = MakeItem(productID::superOwl, 10);
    world.Destroy(bunny->gameObject());
    // Completes the destruction. From here on the fixture's bunny pointer is dead, so the test
    // looks at the balance and does not call Bought.
    Frames(1);
    it.buy->Purchase();
    EXPECT_EQ(scr_playerProfile::carrots, 100);
}

TEST_F(Buy, APurchaseAtTheTopOfTheBalanceStaysThereAndIsNotStoredYet) {
    store.SetInt(ProfileKeys::kCarrots, 7);
    // Taking away -5 would give INT_MAX + 4, which an int cannot hold, so the result has to stop
    // at INT_MAX instead of wrapping round.
    scr_playerProfile::carrots = INT_MAX - 1;
    Item it = MakeItem(productID::superOwl, -5);  // a price below zero pays carrots back
    it.buy->Purchase();
    EXPECT_TRUE(Bought(productID::superOwl));
    EXPECT_EQ(scr_playerProfile::carrots, INT_MAX);
    EXPECT_EQ(store.GetInt(ProfileKeys::kCarrots), 7) << "the purchase leaves the save to the next change";
}

}  // namespace
}  // namespace run_test
