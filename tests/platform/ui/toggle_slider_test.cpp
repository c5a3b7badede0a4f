/*
 * Drives a toggle and a slider from code, with no touches, and compares what they report. A
 * recording listener is bound to the widgets' change events, so a missing, extra or misordered
 * report shows as a different list of strings. The same state is also reached through the type
 * registry, as scene files and bindings reach it.
 */
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

using Calls = std::vector<std::string>;

class Widgets : public UiFixture {
  protected:
    // The listener sits on an object of its own, outside the canvas, so the bindings reach it by
    // handle and not by hierarchy.
    Widgets() { listener = world.CreateObject("Listener").AddComponent<Listener>(); }
    Listener* listener = nullptr;
};

TEST_F(Widgets, SettingTheToggleByCodeFiresOnlyOnAChange) {
    GameObject& o = Widget("Toggle", {540, 960}, {100, 100});
    auto* t = o.AddComponent<Toggle>();
    auto* check = Widget("Check", {0, 0}, {50, 50}, &o).AddComponent<Image>();
    t->graphic = check;
    t->onValueChanged.bindings().push_back(Bind(*listener, "Listener", "Flag"));
    t->SetIsOn(true);
    // Setting the same state again must stay silent: the expected list holds one "Flag:on" for
    // these two calls.
    t->SetIsOn(true);
    EXPECT_TRUE(check->shown());
    t->interactable = false;  // code may switch a toggle that the player cannot
    t->SetIsOn(false);
    EXPECT_FALSE(check->shown());
    // The graphic follows this silent change, but the list still ends at "Flag:off".
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(listener->calls, (Calls{"Flag:on", "Flag:off"}));
    EXPECT_TRUE(check->shown());
}

TEST_F(Widgets, RegisteredFieldsAndMethodsActLikeGameCode) {
    GameObject& o = Widget("Toggle", {540, 960}, {100, 100});
    auto* t = o.AddComponent<Toggle>();
    t->onValueChanged.bindings().push_back(Bind(*listener, "Listener", "Flag"));
    const TypeInfo* type = t->typeInfo();
    ASSERT_NE(type, nullptr);
    LoadContext none;
    // Assigning the registered field reports like the setter does: the "Flag:on" expected below
    // comes from this line.
    type->field("isOn")->assign(*t, true, none);
    type->method("SetIsOn")->call(*t, Value{false});
    EXPECT_EQ(type->field("isOn")->dump(*t), false);
    type->field("interactable")->assign(*t, false, none);
    EXPECT_FALSE(t->interactable);
    EXPECT_EQ(listener->calls, (Calls{"Flag:on", "Flag:off"}));
}

TEST_F(Widgets, ScriptsAndBindingsFindTheWidgetsByTheseNames) {
    struct Name {
        const char* type;
        const char* member;
        bool method;
    };
    const Name names[] = {{"Toggle", "SetIsOn", true},       {"Toggle", "isOn", false},
                          {"Toggle", "interactable", false}, {"Button", "Click", true},
                          {"Button", "interactable", false}, {"Text", "text", false},
                          {"Slider", "value", false},        {"Image", "color", false}};
    for (const Name& n : names) {
        const TypeInfo* t = Registry::Find(n.type);
        ASSERT_NE(t, nullptr) << n.type;
        if (n.method)
            EXPECT_NE(t->method(n.member), nullptr) << n.type << "." << n.member;
        else
            EXPECT_NE(t->field(n.member), nullptr) << n.type << "." << n.member;
    }
    // The argument type is kept as text, which the binding checks can quote in their errors.
    EXPECT_EQ(Registry::Find("Toggle")->method("SetIsOn")->argType, "bool");
}

TEST_F(Widgets, SliderClampsRoundsAndStretchesItsFill) {
    GameObject& o = Widget("Speed", {540, 960}, {600, 60});
    GameObject& fill = Widget("Fill", {0, 0}, {0, 0}, &o);
    auto* fillRect = fill.GetComponent<RectTransform>();
    // Both anchors start at 0.3, so the checks below prove that the slider moves the left edge to
    // 0 as well as the right one.
    fillRect->anchorMin = {0.3f, 0};
    fillRect->anchorMax = {0.3f, 1};
    // The range, rounding and fill are set while the object is inactive, so the slider becomes
    // active with its setup complete.
    o.SetActive(false);
    auto* s = o.AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->fillRect = fillRect;
    s->onValueChanged.bindings().push_back(Bind(*listener, "Listener", "Level"));
    o.SetActive(true);
    struct Case {
        float set, want, fill;
    };
    // The fill is the value's share of the range: 6.6 rounds to 7 and fills 7 / 10 = 0.7, while 12
    // clamps to 10 and fills it whole.
    const Case cases[] = {{4, 4, 0.4f}, {4.4f, 4, 0.4f}, {12, 10, 1}, {-3, 0, 0}, {6.6f, 7, 0.7f}};
    for (const Case& c : cases) {
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.want) << c.set;
        EXPECT_FLOAT_EQ(fillRect->anchorMin.x, 0) << c.set;
        EXPECT_NEAR(fillRect->anchorMax.x, c.fill, 1e-6) << c.set;
    }
    // 4.4 rounds to the value it already had: no change is reported for it.
    EXPECT_EQ(listener->calls, (Calls{"Level:4", "Level:10", "Level:0", "Level:7"}));
    EXPECT_EQ(Registry::Find("Slider")->field("value")->dump(*s), 7.0f);
}

}  // namespace
}  // namespace qw::test
