/*
 * Drives touches and mouse buttons through whole frames and checks who hears them. Buttons and
 * toggles are bound to a Listener that records each call as text, so a test compares lists of
 * calls. A press goes to the topmost widget that takes it, and where no widget does, to the object
 * worldPick names. A click also needs the release on the widget where the press began. Tests that
 * write Input themselves call BeginFrame, set the state and then run Frame, in that order.
 */
#include "platform/ui/pointer_router.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

using Calls = std::vector<std::string>;

class Routing : public UiFixture {
  protected:
    // The two listeners keep separate lists: one hears what the widgets are bound to, the other
    // stands in the world and hears OnMouseDown. That way a test can tell which side got the
    // press.
    Routing() {
        GameObject& l = world.CreateObject("Listener");
        listener = l.AddComponent<Listener>();
        GameObject& c = world.CreateObject("Carrot");
        collider = c.AddComponent<Listener>();
        // The world has one collider, under the lower half of the screen.
        worldPick = [this](Vector2 p) { return p.y < 960 ? &collider->gameObject() : nullptr; };
    }
    Toggle& MakeToggle(Vector2 centre) {
        GameObject& o = Widget("Toggle", centre, {200, 200});
        o.AddComponent<Image>();
        auto* t = o.AddComponent<Toggle>();
        // No value is bound here, so Flag receives the toggle's own new state, recorded as on or
        // off.
        t->onValueChanged.bindings().push_back(Bind(*listener, "Listener", "Flag"));
        return *t;
    }
    Button& MakeButton(const std::string& name, Vector2 centre) {
        GameObject& o = Widget(name, centre, {200, 200});
        o.AddComponent<Image>();
        auto* b = o.AddComponent<Button>();
        b->onClick.bindings().push_back(Bind(*listener, "Listener", "Hit"));
        return *b;
    }
    Listener* listener = nullptr;
    Listener* collider = nullptr;
};

TEST_F(Routing, TapOnToggleFlipsItAndFiresItsChangeOnce) {
    Toggle& t = MakeToggle({540, 1400});
    Tap({540, 1400});
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(listener->calls, (Calls{"Flag:on"}));
    // Off centre on purpose: the widget reaches 100 pixels each way, and this point is 60 across
    // and 50 up from its middle.
    Tap({600, 1450});
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(listener->calls, (Calls{"Flag:on", "Flag:off"}));
    EXPECT_TRUE(collider->calls.empty());
}

TEST_F(Routing, NonInteractableWidgetTakesNothingAndLetsThePointerThrough) {
    Toggle& t = MakeToggle({540, 500});
    t.interactable = false;
    Tap({540, 500});
    EXPECT_FALSE(t.isOn());
    EXPECT_TRUE(listener->calls.empty());
    // Nothing above it takes the press, so the collider below does.
    EXPECT_EQ(collider->calls, (Calls{"OnMouseDown"}));
}

TEST_F(Routing, TapMissingEveryWidgetReachesTheColliderUnderIt) {
    MakeButton("Button", {540, 1400});
    // The button covers 440 to 640 across and 1300 to 1500 up, so both taps miss it. This one is
    // below 960, where worldPick gives the collider; the next is above and gets null.
    Tap({100, 300});
    EXPECT_EQ(collider->calls, (Calls{"OnMouseDown"}));
    EXPECT_TRUE(listener->calls.empty());
    Tap({100, 1700});  // neither a widget nor a collider
    EXPECT_EQ(collider->calls, (Calls{"OnMouseDown"}));
}

TEST_F(Routing, InactiveOrDisabledCollidersGetNoPress) {
    // The hook goes on returning the object whether it is disabled or inactive, so the refusal has
    // to come after the pick. The listener is enabled again before its object is switched off, so
    // each condition is tried alone.
    collider->SetEnabled(false);
    Tap({100, 300});
    EXPECT_TRUE(collider->calls.empty());
    collider->SetEnabled(true);
    collider->gameObject().SetActive(false);
    Tap({100, 300});
    EXPECT_TRUE(collider->calls.empty());
}

TEST_F(Routing, PointerTargetGraphicBlocksWhatLiesBelow) {
    MakeButton("Below", {540, 500});
    GameObject& panel = Widget("Panel", {540, 500}, {1080, 600});
    // The panel has no button of its own. Being a pointer target made after the button, and so
    // above it, is enough to use up the tap for both the button and the collider.
    panel.AddComponent<Image>()->raycastTarget = true;
    Tap({540, 500});
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(collider->calls.empty());
}

TEST_F(Routing, PictureInsideAButtonPressesTheButton) {
    Button& b = MakeButton("Button", {540, 1400});
    // The icon is centred on its parent and lies over it, so the press meets the icon first and
    // has to be passed up to the button.
    GameObject& icon = Widget("Icon", {0, 0}, {100, 100}, &b.gameObject());
    icon.AddComponent<Image>()->raycastTarget = true;
    Tap({540, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Hit"}));
}

TEST_F(Routing, TopmostInteractableWidgetWinsWhereWidgetsOverlap) {
    MakeButton("Below", {540, 1400});
    Button& above = MakeButton("Above", {560, 1400});
    // Replaces the binding MakeButton added, so that the two buttons leave different records. They
    // overlap from 460 to 640, and the taps at 550 fall in both.
    above.onClick.bindings()[0] = {listener->handle(), "Listener", "Count", Value{2}};
    Tap({550, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Count:2"}));
    above.interactable = false;
    Tap({550, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Count:2", "Hit"}));
}

TEST_F(Routing, ClickNeedsTheReleaseOnTheWidgetThePressBeganOn) {
    Button& b = MakeButton("A", {300, 1400});
    MakeButton("B", {800, 1400});
    Touch(0, {300, 1400}, TouchPhase::Began);
    EXPECT_TRUE(b.pressed());
    // The finger slides from A to B before it lifts. A loses the click because the release is
    // elsewhere, and B because the press did not begin there.
    Touch(0, {800, 1400}, TouchPhase::Moved);
    Touch(0, {800, 1400}, TouchPhase::Ended);
    EXPECT_FALSE(b.pressed());
    EXPECT_TRUE(listener->calls.empty());
    // A canceled touch clicks nothing either.
    Touch(0, {300, 1400}, TouchPhase::Began);
    Touch(0, {300, 1400}, TouchPhase::Canceled);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(Routing, WidgetThatStopsBeingInteractableDuringAPressIsNotClicked) {
    Button& b = MakeButton("A", {300, 1400});
    Touch(0, {300, 1400}, TouchPhase::Began);
    // The press was taken while the button was still interactable, so the flag must be looked at
    // again on release.
    b.interactable = false;
    Touch(0, {300, 1400}, TouchPhase::Ended);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(Routing, TwoFingersClickTwoWidgetsIndependently) {
    MakeButton("A", {300, 1400});
    Toggle& t = MakeToggle({800, 1400});
    // Both touches are written between one BeginFrame and one Frame, so they begin in the same
    // frame. The finger numbers 0 and 5 show that they need not be consecutive.
    Input::state().BeginFrame();
    Input::state().SetTouch(0, {300, 1400}, TouchPhase::Began);
    Input::state().SetTouch(5, {800, 1400}, TouchPhase::Began);
    Frame();
    Input::state().BeginFrame();
    Input::state().SetTouch(5, {800, 1400}, TouchPhase::Ended);
    Frame();
    // Finger 0 lifts a frame after finger 5, which had no effect on its press. The order of the
    // releases is the order in the list.
    Touch(0, {300, 1400}, TouchPhase::Ended);
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(listener->calls, (Calls{"Flag:on", "Hit"}));
}

TEST_F(Routing, MouseIsFingerZeroAndIsNotCountedTwiceWithATouchOfThatFinger) {
    MakeButton("A", {540, 1400});
    InputState& in = Input::state();
    in.BeginFrame();
    in.mousePosition = {540, 1400, 0};
    in.mouseDown = in.mouseHeld = true;
    Frame();
    in.BeginFrame();
    in.mouseHeld = false;
    in.mouseUp = true;
    Frame();
    EXPECT_EQ(listener->calls, (Calls{"Hit"}));
    // A scripted tap writes both the touch and the mouse: one click.
    in.BeginFrame();
    in.SetTouch(0, {540, 1400}, TouchPhase::Began);
    in.mouseDown = in.mouseHeld = true;
    Frame();
    in.BeginFrame();
    in.SetTouch(0, {540, 1400}, TouchPhase::Ended);
    in.mouseHeld = false;
    in.mouseUp = true;
    Frame();
    // One more Hit than before. If the mouse and the touch were followed as separate fingers, this
    // tap would add two.
    EXPECT_EQ(listener->calls, (Calls{"Hit", "Hit"}));
}

TEST_F(Routing, ScreenPointOfAWidgetIsItsCentreElseTheWorldHook) {
    MakeButton("A", {300, 1400});
    const auto p = ui->ScreenPointOf(*world.FindByPath("Canvas/A"));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 300);
    EXPECT_FLOAT_EQ(p->y, 1400);
    // The collider is no widget and this test sets no hook for world points, so the answer is
    // empty.
    EXPECT_FALSE(ui->ScreenPointOf(collider->gameObject()));
}

// A button's hit area is all of it that shows: a round icon with its words and plate beside it (given
// to it as its cover), and a pill whose icon sticks out of its rectangle.
TEST_F(Routing, AButtonAnswersOnAllOfItsAreaAndNotBesideIt) {
    // The video box lies in the lower half, where the collider would otherwise take the taps that
    // miss; with no hook they go nowhere.
    worldPick = nullptr;
    GameObject& box = Widget("videoBox", {540, 600}, {540, 170});
    Widget("plate", {0, 0}, {540, 170}, &box).AddComponent<Image>();
    GameObject& icon = Widget("btn_video", {-180, 0}, {140, 140}, &box);
    icon.AddComponent<Image>()->raycastTarget = true;
    auto* video = icon.AddComponent<Button>();
    video->onClick.bindings().push_back({listener->handle(), "Listener", "Count", Value(1)});
    Widget("lbl_free", {60, 0}, {330, 140}, &box).AddComponent<Text>();
    // The box is the icon's parent, so its area is not the button's until it is given as the
    // cover. It spans 270 to 810 across and 515 to 685 up, which is why 805 answers and 265 does
    // not.
    video->CoverWith(box);

    GameObject& pill = Widget("btn_buy", {540, 1400}, {240, 96});
    pill.AddComponent<Image>()->raycastTarget = true;
    auto* buy = pill.AddComponent<Button>();
    buy->onClick.bindings().push_back({listener->handle(), "Listener", "Count", Value(2)});
    // This is a child of the button, so it counts without a cover. Centred at 540 - 130 = 410 and
    // 64 wide, it spans 378 to 442 while the pill starts at 420; hence 390 answers and 370 does
    // not.
    Widget("carrot", {-130, 0}, {64, 64}, &pill).AddComponent<Image>();

    struct Case {
        const char* where;
        Vector2 at;
        const char* heard;  // "" for nothing
    };
    const Case cases[] = {
        {"the round icon", {360, 600}, "Count:1"},
        {"the words", {640, 620}, "Count:1"},
        {"the plate's far end", {805, 600}, "Count:1"},
        {"the plate's corner", {275, 520}, "Count:1"},
        {"just left of the plate", {265, 600}, ""},
        {"just above the plate", {540, 690}, ""},
        {"the pill", {540, 1400}, "Count:2"},
        {"the pill's icon beyond its edge", {390, 1400}, "Count:2"},
        {"just left of the pill's icon", {370, 1400}, ""},
    };
    for (const Case& c : cases) {
        // All cases share one listener, so its list is emptied to leave just the calls of the
        // current tap.
        listener->calls.clear();
        Tap(c.at);
        // An empty heard has to become an empty list, since a list holding one empty string would
        // not equal it.
        EXPECT_EQ(listener->calls, c.heard[0] ? Calls{c.heard} : Calls{}) << c.where;
    }
}

}  // namespace
}  // namespace qw::test
