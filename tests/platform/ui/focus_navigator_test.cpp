// Keys reach every button: Up and Down walk the interactable widgets in reading order, Return
// presses the focused one, and the focused one is marked; before the first Up or Down nothing is.
// A modal panel keeps the focus among its own widgets and gives it back when it closes; Escape
// closes the topmost one as its configuration says.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/image.hpp"
#include "recording_painter.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

class Focus : public UiFixture {
  protected:
    Focus() {
        GameObject& o = world.CreateObject("listener");
        listener = o.AddComponent<Listener>();
    }
    ~Focus() override { ui->SceneUnloaded(engine); }
    Button& MakeButton(const char* name, Vector2 centre, int n) {
        GameObject& o = Widget(name, centre, {200, 200});
        o.AddComponent<Image>();
        auto* b = o.AddComponent<Button>();
        b->onClick.bindings().push_back({listener->handle(), "Listener", "Count", Value{n}});
        return *b;
    }
    void Press(KeyCode k) {
        Input::state().BeginFrame();
        Input::state().PressKey(k);
        Frame();
        Input::state().ReleaseKey(k);
    }
    Listener* listener = nullptr;
};

// A panel that closes itself, by a message or by its own close button.
class Closable : public Component {
  public:
    void Close() { gameObject().SetActive(false); }
    static void Register() { Registry::Type<Closable>("Closable").Method("Close", &Closable::Close); }
};

class PanelFocus : public Focus {
  protected:
    PanelFocus() {
        Closable::Register();
        engine.SetSceneName("panels");
        // The outer panel closes on a message; the inner one, over it, by pressing its button.
        FocusNavigator::SetPanels({{"panels", "Canvas/outer", "", "Close"},
                                   {"panels", "Canvas/outer/inner", "close", ""},
                                   {"panels", "Canvas/plain", "", ""},
                                   {"elsewhere", "Canvas/main", "", "Close"}});
        main = &MakeButton("main", {300, 1700}, 1);
        MakeButton("main2", {800, 1700}, 2);
        outer = &Widget("outer", {540, 900}, {1000, 1200});
        outer->AddComponent<Closable>();
        outerA = &Button(*outer, "a", {0, 300}, 3);
        outerB = &Button(*outer, "b", {0, 0}, 4);
        inner = &Widget("inner", {0, -300}, {800, 400}, outer);
        inner->AddComponent<Closable>();
        innerOk = &Button(*inner, "ok", {-200, 0}, 5);
        auto& close = Button(*inner, "close", {200, 0}, 6);
        close.onClick.bindings().push_back(Bind(*inner->GetComponent<Closable>(), "Closable", "Close"));
        outer->SetActive(false);
    }
    ~PanelFocus() override { FocusNavigator::SetPanels({}); }
    qw::Button& Button(GameObject& parent, const char* name, Vector2 at, int n) {
        GameObject& o = Widget(name, at, {200, 200}, &parent);
        o.AddComponent<Image>();
        auto* b = o.AddComponent<qw::Button>();
        b->onClick.bindings().push_back({listener->handle(), "Listener", "Count", Value{n}});
        return *b;
    }
    // A frame with no key.
    void Idle() {
        Input::state().BeginFrame();
        Frame();
    }
    // Presses Escape for a frame; whether the game beneath still saw it.
    bool EscapeReachesTheGame() {
        Input::state().BeginFrame();
        Input::state().PressKey(KeyCode::Escape);
        Frame();
        const bool seen = Input::GetKeyDown(KeyCode::Escape);
        Input::state().ReleaseKey(KeyCode::Escape);
        return seen;
    }
    // The widgets the focus visits in `presses` Downs.
    std::vector<Selectable*> Walk(int presses) {
        std::vector<Selectable*> seen;
        for (int i = 0; i < presses; ++i) {
            Press(KeyCode::DownArrow);
            seen.push_back(FocusNavigator::focused());
        }
        return seen;
    }

    qw::Button* main = nullptr;
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    qw::Button* outerA = nullptr;
    qw::Button* outerB = nullptr;
    qw::Button* innerOk = nullptr;
};

TEST_F(Focus, UpAndDownWalkTheButtonsInReadingOrderAndReturnPresses) {
    Button& right = MakeButton("right", {800, 1500}, 2);
    Button& left = MakeButton("left", {300, 1500}, 1);
    Button& below = MakeButton("below", {540, 600}, 3);
    MakeButton("off", {540, 1000}, 4).interactable = false;

    Press(KeyCode::Return);
    EXPECT_TRUE(listener->calls.empty()) << "nothing is focused yet";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::focused(), &left);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::focused(), &right);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::focused(), &below) << "the one not interactable is passed over";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::focused(), &left) << "round to the top";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(FocusNavigator::focused(), &below);
    Press(KeyCode::Return);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Count:3"}));

    RecordingPainter painter;
    ui->Draw(world, painter);
    // The frame: four bars in each of two tones, around the focused button.
    int around = 0;
    for (const auto& s : painter.sprites)
        if (s.sprite.empty() && std::min(s.rect.width, s.rect.height) < 30 && s.rect.x >= 400 &&
            s.rect.xMax() <= 680 && s.rect.y >= 450 && s.rect.yMax() <= 750)
            ++around;
    EXPECT_EQ(around, 8);

    below.gameObject().SetActive(false);
    Press(KeyCode::Return);
    EXPECT_EQ(listener->calls.size(), 1u) << "a hidden button is not pressed";
    EXPECT_EQ(FocusNavigator::focused(), nullptr);
}

TEST_F(PanelFocus, FocusStaysInTheTopmostPanelAndComesBackAsEachCloses) {
    Press(KeyCode::DownArrow);
    ASSERT_EQ(FocusNavigator::focused(), main);

    outer->SetActive(true);
    inner->SetActive(false);
    Idle();  // no key: the focus in use follows into the panel at once
    EXPECT_EQ(FocusNavigator::focused(), outerA);
    for (Selectable* s : Walk(5)) EXPECT_TRUE(s == outerA || s == outerB) << "left the panel";

    Press(KeyCode::DownArrow);
    ASSERT_EQ(FocusNavigator::focused(), outerA);
    Press(KeyCode::DownArrow);
    Selectable* beforeInner = FocusNavigator::focused();
    inner->SetActive(true);
    for (Selectable* s : Walk(4))
        EXPECT_TRUE(s == innerOk || s->gameObject().name == "close") << "left the inner panel";

    // Escape presses the inner panel's close button and is not also the game's.
    EXPECT_FALSE(EscapeReachesTheGame());
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_EQ(listener->calls.back(), "Count:6");
    Idle();
    EXPECT_EQ(FocusNavigator::focused(), beforeInner) << "the focus did not come back";

    EXPECT_FALSE(EscapeReachesTheGame());  // the outer panel takes its message
    EXPECT_FALSE(outer->activeSelf());
    Idle();
    EXPECT_EQ(FocusNavigator::focused(), main);
    EXPECT_TRUE(EscapeReachesTheGame()) << "no panel: Escape is the game's";
}

TEST_F(PanelFocus, EscapeIsLeftToAPanelThatAnswersItItselfAndToOtherScenesPanels) {
    GameObject& plain = Widget("plain", {540, 900}, {600, 600});
    Button(plain, "inside", {0, 0}, 7);
    Idle();
    EXPECT_TRUE(EscapeReachesTheGame()) << "a panel without a way to close leaves Escape alone";
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(Walk(3), (std::vector<Selectable*>(3, plain.FindChild("inside")->GetComponent<qw::Button>())));

    // The canvas's other buttons are a panel only in another scene.
    plain.SetActive(false);
    EXPECT_TRUE(EscapeReachesTheGame());
    EXPECT_TRUE(main->gameObject().activeSelf());
}

TEST_F(PanelFocus, APanelOpenedWithoutAFocusWaitsForTheFirstKey) {
    outer->SetActive(true);
    inner->SetActive(false);
    Idle();
    EXPECT_EQ(FocusNavigator::focused(), nullptr) << "pointer play sees no focus";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::focused(), outerA);
    outer->SetActive(false);
    Idle();
    EXPECT_EQ(FocusNavigator::focused(), nullptr) << "back to no focus, as before the panel";
}

}  // namespace
}  // namespace qw::test
