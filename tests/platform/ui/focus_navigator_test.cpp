// Keys reach every button: Up and Down walk the interactable widgets in reading order, Return
// presses the focused one, and the focused one is marked; before the first Up or Down nothing is.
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

}  // namespace
}  // namespace qw::test
