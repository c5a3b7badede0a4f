// The market's pages: sliding, switching, the not-enough page and the price labels.
#include <gtest/gtest.h>

#include "market/market_world.hpp"
#include "market/scr_btnGRPitem.hpp"
#include "market/scr_buy.hpp"
#include "market/scr_cancelNotEnough.hpp"
#include "market/scr_displayPrice.hpp"
#include "market/scr_moveGRP.hpp"
#include "platform/ui/text.hpp"

namespace run_test {
namespace {

class Pages : public MarketWorld {
  protected:
    // Position and direction are set before a frame runs, so the first frame already moves the
    // page from x the way the case asks.
    scr_moveGRP& Page(const char* name, float x, float direction) {
        qw::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        auto* page = o.AddComponent<scr_moveGRP>();
        page->moveDirection = direction;
        return *page;
    }
    // World x, not local x: the two differ as soon as a parent is scaled.
    static float X(const qw::Component& c) { return c.transform().position().x; }
};

TEST_F(Pages, AShownPageEasesInAndAHiddenOneSlidesOff) {
    struct Case {
        float x, direction, after;  // one frame of 1/30 s
    };
    // Showing covers 8/30 of the remaining distance per frame: from -300 that is 80, giving -220.
    // Within 0.5 of the goal it snaps to 0, so -0.5 lands there while -0.6 moves on to -0.44. A
    // page right of 0 goes to 0 at once. Hiding takes a fixed 10 per frame, may pass -300 once
    // (-295 to -305) and is put back to -300 from there. Direction 0 hides just as -1 does.
    const Case cases[] = {
        {-300, 1, -300 + 8 * 300 / 30.0f},
        {-0.6f, 1, -0.6f + 8 * 0.6f / 30.0f},
        {-0.5f, 1, 0},
        {12, 1, 0},
        {0, -1, -10},
        {-295, -1, -305},  // overshoots, then rests at -300 the next frame
        {-300, -1, -300},
        {-400, -1, -300},
        {0, 0, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", direction " << c.direction);
        scr_moveGRP& p = Page("page", c.x, c.direction);
        Frames(1);
        EXPECT_NEAR(X(p), c.after, 1e-4);
        world.Destroy(p.gameObject());
    }
}

// At 10 units a frame the page needs 30 frames to reach -300, so 40 leave it at rest. Under a
// parent scaled to 0.25 that world position is -300 / 0.25 = -1200 in local space; a page moved in
// local space would stop at -75 on screen.
TEST_F(Pages, PagesMoveInWorldSpaceUnderAScaledParent) {
    qw::GameObject& holder = world.CreateObject("holder");
    holder.transform().SetLocalScale({0.25f, 0.25f, 1});
    scr_moveGRP& p = Page("page", 0, -1);
    p.gameObject().transform().SetParent(&holder.transform());
    Frames(40);
    EXPECT_EQ(X(p), -300);
    EXPECT_EQ(p.transform().localPosition().x, -1200);
}

class Switch : public Pages {
  protected:
    // Both pages begin at rest, items shown at 0 and store hidden at -300, so the frame that
    // starts the components moves neither. The button is told only the page to bring in; its own
    // page it has to find through its parent, which is why it is attached to items before that
    // frame.
    Switch() {
        items = &Page("GRP_items", 0, 1);
        store = &Page("GRP_store", -300, -1);
        qw::GameObject& b = world.CreateObject("btn_toStore");
        b.transform().SetParent(&items->transform());
        button = b.AddComponent<scr_btnGRPitem>();
        button->obj_matchingGRP = &store->gameObject();
        Frames(1);
    }
    scr_moveGRP *items = nullptr, *store = nullptr;
    scr_btnGRPitem* button = nullptr;
};

TEST_F(Switch, APressOnAShownPageSwapsThePagesAndOneDuringTheSlideDoesNothing) {
    button->OnMouseDown();
    EXPECT_EQ(items->moveDirection, -1);
    EXPECT_EQ(store->moveDirection, 1);
    // After this frame items is at -10 and on its way out. A second press that counted would turn
    // both directions round again.
    Frames(1);
    button->OnMouseDown();  // its page is sliding off: ignored
    EXPECT_EQ(items->moveDirection, -1);
    EXPECT_EQ(store->moveDirection, 1);
    // Enough for both movements: sliding off takes 30 frames, and easing in keeps 22/30 of the
    // distance per frame, which brings 300 under the 0.5 snap in about 21.
    Frames(60);
    EXPECT_EQ(X(*items), -300);
    EXPECT_EQ(X(*store), 0) << "the page eases in and comes to rest exactly at 0";
}

TEST_F(Switch, TheOtherPagesButtonSwitchesBack) {
    qw::GameObject& b = world.CreateObject("btn_toItems");
    b.transform().SetParent(&store->transform());
    auto* back = b.AddComponent<scr_btnGRPitem>();
    back->obj_matchingGRP = &items->gameObject();
    Frames(1);
    // The press comes while store still rests at -300. The same button works further down, once
    // the other button has brought its page to 0.
    back->OnMouseDown();
    EXPECT_EQ(store->moveDirection, -1) << "its own page is hidden: pressing it does nothing";
    button->OnMouseDown();
    Frames(60);
    back->OnMouseDown();
    Frames(60);
    EXPECT_EQ(X(*items), 0);
    EXPECT_EQ(X(*store), -300);
}

// No frame runs between setting the three objects and the press, so the pages must change within
// OnMouseDown itself. Both pages come back active, whichever of them was in view before.
TEST_F(Pages, CancelGoesBackFromTheNotEnoughPage) {
    qw::GameObject& store = world.CreateObject("GRP_store");
    qw::GameObject& items = world.CreateObject("GRP_items");
    qw::GameObject& notEnough = world.CreateObject("GRP_notEnoughCarrots");
    store.SetActive(false);
    items.SetActive(false);
    auto& cancel = Add<scr_cancelNotEnough>("btn_cancel");
    cancel.GRP_store = &store;
    cancel.GRP_items = &items;
    cancel.GRP_notEnoughCarrots = &notEnough;
    cancel.OnMouseDown();
    EXPECT_TRUE(store.activeSelf());
    EXPECT_TRUE(items.activeSelf());
    EXPECT_FALSE(notEnough.activeSelf());
}

// The label may sit on the button's own object or on a child, so the search for scr_buy starts at
// the label and goes up. A price of 0 is still written, as "0".
TEST_F(Pages, APriceLabelShowsThePriceOfTheNearestBuyButton) {
    struct Case {
        bool onButton;  // or on a child of it
        int price;
        const char* shown;
    };
    const Case cases[] = {{true, 150, "150"}, {false, 75, "75"}, {false, 0, "0"}, {true, 1200, "1200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        qw::GameObject& button = world.CreateObject("btn_buy");
        button.AddComponent<scr_buy>()->price = c.price;
        qw::GameObject* labelObject = &button;
        if (!c.onButton) {
            labelObject = &world.CreateObject("lbl_price");
            labelObject->transform().SetParent(&button.transform());
        }
        auto* text = labelObject->AddComponent<qw::Text>();
        // Differs from all the expected texts, so a label left untouched fails in each case.
        text->text = std::string(1, '?');  // a placeholder the component must replace
        labelObject->AddComponent<scr_displayPrice>();
        Frames(1);
        EXPECT_EQ(text->text, c.shown);
        world.Destroy(button);
    }
}

// With no scr_buy on the object or above it, the component has to leave the text alone rather than
// clear it or write a 0.
TEST_F(Pages, APriceLabelWithoutABuyButtonKeepsItsText) {
    auto* text = world.CreateObject("lbl_price").AddComponent<qw::Text>();
    text->text = "free";
    text->gameObject().AddComponent<scr_displayPrice>();
    Frames(1);
    EXPECT_EQ(text->text, "free");
}

}  // namespace
}  // namespace run_test
