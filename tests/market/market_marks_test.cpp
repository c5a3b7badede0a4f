// Marks of bought power-ups, the purchase effect and the carrot packs.
#include <gtest/gtest.h>

#include "market/market_world.hpp"
#include "market/scr_activatePowerUp.hpp"
#include "market/scr_activatedIcon.hpp"
#include "market/scr_billing.hpp"
#include "market/scr_buy.hpp"
#include "market/scr_powerUpSuperFX.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/profile_keys.hpp"

namespace run_test {
namespace {

// Works on the one bunny that MarketWorld spawns, so its flags carry over from case to case and
// the loops below clear them first.
class Marks : public MarketWorld {
  protected:
    // Writes the flag straight into the bunny: no carrots are taken and no event is raised, so a
    // test decides for itself when, or whether, listeners hear of it.
    void Buy(productID id) { bunny->pUpActivated[static_cast<std::size_t>(id)] = true; }
};

constexpr qw::Color kDim{0.25f, 0.25f, 0.25f, 0.25f};
constexpr qw::Color kGreen{0.25f, 0.75f, 0.15f, 1};

// In the second case the flag is still off in the first frame and set before the second. The frame
// staying white and the label staying "buy" shows that the mark does not look again.
TEST_F(Marks, TheItemMarkLooksAtTheFlagOnceWhenFirstActive) {
    struct Case {
        bool boughtFirst;
        qw::Color frame;
        const char* label;
    };
    const Case cases[] = {{true, kGreen, "activated"}, {false, qw::Color::white(), "buy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the superClock bought in the first case would still be set in the second,
        // which needs an unbought start.
        bunny->pUpActivated = {};
        if (c.boughtFirst) Buy(productID::superClock);
        qw::GameObject& item = world.CreateObject("item");
        auto* frame = world.CreateObject("plaisio").AddComponent<qw::Image>();
        auto* label = world.CreateObject("lbl").AddComponent<qw::Text>();
        label->text = "buy";
        auto* mark = item.AddComponent<scr_activatePowerUp>();
        mark->ID = productID::superClock;
        mark->plaisio = &frame->gameObject();
        mark->lbl_activate = label;
        Frames(1);
        Buy(productID::superClock);  // later purchases leave it as it is
        Frames(1);
        EXPECT_EQ(frame->color, c.frame);
        EXPECT_EQ(label->text, c.label);
    }
}

// Same colour change as above, but the frame object carries a SpriteRenderer and no Image, so the
// mark has to cope with either component on plaisio.
TEST_F(Marks, TheFrameMayBeAWorldSprite) {
    Buy(productID::whale);
    auto* frame = world.CreateObject("plaisio").AddComponent<qw::SpriteRenderer>();
    auto& mark = Add<scr_activatePowerUp>("item");
    mark.ID = productID::whale;
    mark.plaisio = &frame->gameObject();
    Frames(1);
    EXPECT_EQ(frame->color, kGreen);
}

TEST_F(Marks, AnInventoryIconIsDimmedUnlessItsPowerUpIsBought) {
    // One purchase against all ids: with superOwl bought, that icon must be white and the others a
    // quarter in all four channels. An icon reading a neighbour's flag would fail for two ids.
    for (int id = 0; id < kProductCount; ++id) {
        SCOPED_TRACE(id);
        bunny->pUpActivated = {};
        Buy(productID::superOwl);
        auto* icon = world.CreateObject("icon").AddComponent<qw::Image>();
        icon->gameObject().AddComponent<scr_activatedIcon>()->ID = static_cast<productID>(id);
        Frames(1);
        EXPECT_EQ(icon->color, id == static_cast<int>(productID::superOwl) ? qw::Color::white() : kDim);
    }
}

TEST_F(Marks, TheSuperEffectSwitchesOnWithItsOwnPowerUp) {
    struct Case {
        productID listens, bought;
        bool on;
    };
    const Case cases[] = {{productID::superChicken, productID::superChicken, true},
                          {productID::superChicken, productID::superOwl, false},
                          {productID::whale, productID::whale, true}};
    for (const Case& c : cases) {
        bunny->pUpActivated = {};
        qw::GameObject& fx = world.CreateObject("prtcl_super");
        // Starts off, so an active effect afterwards can only have been switched on by the
        // component.
        fx.SetActive(false);
        auto& super = Add<scr_powerUpSuperFX>("chicken");
        super.ID = c.listens;
        super.prtcl_super = &fx;
        // The effect begins to listen when it starts, so a frame must pass before the event is
        // raised.
        Frames(1);
        // The flag goes first and the event second, as the handler checks the flag of its own ID
        // when it is called. In the middle case the event does arrive, but superOwl is not what
        // the effect listens for.
        Buy(c.bought);
        scr_buy::OnActivating.Raise();
        EXPECT_EQ(fx.activeSelf(), c.on);
        // Both go before the next case, and the frame completes the destruction. A listener left
        // over would answer the next Raise with a pointer to a dead effect object.
        world.Destroy(super.gameObject());
        world.Destroy(fx);
        Frames(1);
    }
}

// The owner is inactive during the purchase and no event is raised at all, so enabling must read
// the flag by itself. No frame runs after SetActive either: the effect has to be on at once.
TEST_F(Marks, AnEffectEnabledAfterThePurchaseSwitchesOnWhenEnabled) {
    qw::GameObject& owner = world.CreateObject("owl pickup");
    owner.SetActive(false);
    qw::GameObject& fx = world.CreateObject("prtcl_super");
    fx.SetActive(false);
    auto* super = owner.AddComponent<scr_powerUpSuperFX>();
    super->ID = productID::superOwl;
    super->prtcl_super = &fx;
    Buy(productID::superOwl);
    owner.SetActive(true);
    EXPECT_TRUE(fx.activeSelf());
}

TEST_F(Marks, ADestroyedEffectStopsListening) {
    // Later counts are compared with this one, so the test does not depend on how many handlers
    // exist already.
    const std::size_t before = scr_buy::OnActivating.handlerCount();
    qw::GameObject& fx = world.CreateObject("prtcl_super");
    auto& super = Add<scr_powerUpSuperFX>("chicken");
    super.prtcl_super = &fx;
    Frames(1);
    // An assertion that ends the test: had the effect never subscribed, the count after its
    // destruction would equal the first one and prove nothing.
    ASSERT_EQ(scr_buy::OnActivating.handlerCount(), before + 1) << "a started effect listens";
    world.Destroy(super.gameObject());
    world.Destroy(fx);
    Frames(1);
    EXPECT_EQ(scr_buy::OnActivating.handlerCount(), before) << "its handler went with it";
    Buy(productID::whale);
    scr_buy::OnActivating.Raise();  // must reach nothing dead (the sanitizers see it if it does)
    EXPECT_EQ(scr_buy::OnActivating.handlerCount(), before);
}

TEST_F(Marks, ACarrotPackAddsItsAmountAndStoresTheBalance) {
    struct Case {
        int balance, amount, after;
    };
    // The last row shows plain addition from below zero: -10 + 100 = 90, with the debt neither
    // dropped nor clamped to 0 first.
    const Case cases[] = {{0, 100, 100}, {35, 500, 535}, {-10, 100, 90}};
    for (const Case& c : cases) {
        scr_playerProfile::carrots = c.balance;
        auto& pack = Add<scr_billing>("btn_pack");
        pack.amount = c.amount;
        pack.Purchase();
        EXPECT_EQ(scr_playerProfile::carrots, c.after);
        // The fallback -999 matches none of the expected balances, so a pack that stored nothing
        // cannot pass.
        EXPECT_EQ(qw::PlayerPrefs::GetInt(ProfileKeys::kCarrots, -999), c.after);
    }
}

}  // namespace
}  // namespace run_test
