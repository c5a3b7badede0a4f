/*
 * Sends touches and mouse input through the interface and checks which widget, or which collider
 * behind it, receives the press or click. Gestures come from the fixture's Tap and Touch or are
 * written straight into the shared Input state before a Frame. Widgets report through bindings to
 * one Listener, and a second Listener acts as the world's single collider, so the two call lists
 * show where each gesture ended up. Widgets at y 1400 lie clear of the collider, those at y 500
 * lie over it.
 */
#include "platform/ui/pointer_router.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

using Calls = std::vector<std::string>;

class Routing : public UiFixture {
  protected:
    // The pick hook returns null from y 960 upwards, so a tap at y 1400 can only reach a widget.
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
        t->onValueChanged.bindings().push_back(Bind(*listener, "Listener", "Flag"));
        return *t;
    }
    Button& MakeButton(const std::string& name, Vector2 centre) {
        GameObject& o = Widget(name, centre, {200, 200});
        o.AddComponent<Image>();
        auto* b = o.AddComponent<Button>();
        // This is binding 0, which the overlap test overwrites to tell its two buttons apart.
        b->onClick.bindings().push_back(Bind(*listener, "Listener", "Hit"));
        return *b;
    }
    // Both pointers are borrowed from components created through the world and are set by the
    // constructor.
    Listener* listener = nullptr;
    Listener* collider = nullptr;
};

TEST_F(Routing, TapOnToggleFlipsItAndFiresItsChangeOnce) {
    Toggle& t = MakeToggle({540, 1400});
    Tap({540, 1400});
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(listener->calls, (Calls{"Flag:on"}));
    // Off centre but still inside, as the 200 x 200 widget spans x 440 to 640 and y 1300 to 1500.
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
    Tap({100, 300});
    EXPECT_EQ(collider->calls, (Calls{"OnMouseDown"}));
    EXPECT_TRUE(listener->calls.empty());
    Tap({100, 1700});  // neither a widget nor a collider
    EXPECT_EQ(collider->calls, (Calls{"OnMouseDown"}));
}

TEST_F(Routing, InactiveOrDisabledCollidersGetNoPress) {
    // The hook still returns the collider's object, so it is the enabled and active states that
    // must stop the press. Each is tried alone, which is why the collider is enabled again before
    // its object is deactivated.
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
    // The panel has no button or toggle of its own. Created after the button, it lies on top, and
    // being a raycast target is enough for it to swallow the tap.
    panel.AddComponent<Image>()->raycastTarget = true;
    Tap({540, 500});
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(collider->calls.empty());
}

TEST_F(Routing, PictureInsideAButtonPressesTheButton) {
    Button& b = MakeButton("Button", {540, 1400});
    GameObject& icon = Widget("Icon", {0, 0}, {100, 100}, &b.gameObject());
    // The icon is the topmost target at this point, yet the press has to go to the button that
    // contains it.
    icon.AddComponent<Image>()->raycastTarget = true;
    Tap({540, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Hit"}));
}

TEST_F(Routing, TopmostInteractableWidgetWinsWhereWidgetsOverlap) {
    MakeButton("Below", {540, 1400});
    // The buttons span x 440 to 640 and 460 to 660, so x 550 is inside both, and the one created
    // later is on top.
    Button& above = MakeButton("Above", {560, 1400});
    above.onClick.bindings()[0] = {listener->handle(), "Listener", "Count", Value{2}};
    Tap({550, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Count:2"}));
    above.interactable = false;
    Tap({550, 1400});
    EXPECT_EQ(listener->calls, (Calls{"Count:2", "Hit"}));
}

TEST_F(Routing, ClickNeedsTheReleaseOnTheWidgetThePressBeganOn) {
    Button& b = MakeButton("A", {300, 1400});
    // Both buttons report Hit, so an empty list rules out a click on either one.
    MakeButton("B", {800, 1400});
    Touch(0, {300, 1400}, TouchPhase::Began);
    EXPECT_TRUE(b.pressed());
    Touch(0, {800, 1400}, TouchPhase::Moved);
    Touch(0, {800, 1400}, TouchPhase::Ended);
    // The release ends the pressed state even though no click follows.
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
    // The press was already accepted, so this only works if the state is checked again at the
    // release.
    b.interactable = false;
    Touch(0, {300, 1400}, TouchPhase::Ended);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(Routing, TwoFingersClickTwoWidgetsIndependently) {
    MakeButton("A", {300, 1400});
    Toggle& t = MakeToggle({800, 1400});
    Input::state().BeginFrame();
    Input::state().SetTouch(0, {300, 1400}, TouchPhase::Began);
    // Both touches begin in the same frame, and the gap between 0 and 5 shows that fingers are
    // told apart by id.
    Input::state().SetTouch(5, {800, 1400}, TouchPhase::Began);
    Frame();
    Input::state().BeginFrame();
    // Finger 0 gets no event in this frame, but its press has to survive for the later release to
    // click. Finger 5 lifts first, hence Flag:on before Hit.
    Input::state().SetTouch(5, {800, 1400}, TouchPhase::Ended);
    Frame();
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
    // Counting the finger and the mouse separately would have given three hits.
    EXPECT_EQ(listener->calls, (Calls{"Hit", "Hit"}));
}

TEST_F(Routing, ScreenPointOfAWidgetIsItsCentreElseTheWorldHook) {
    MakeButton("A", {300, 1400});
    const auto p = ui->ScreenPointOf(*world.FindByPath("Canvas/A"));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 300);
    EXPECT_FLOAT_EQ(p->y, 1400);
    // The collider's object is not a widget, and here it yields no point.
    EXPECT_FALSE(ui->ScreenPointOf(collider->gameObject()));
}

}  // namespace
}  // namespace qw::test
