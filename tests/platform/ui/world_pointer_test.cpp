/*
 * Taps written into the shared input state are followed through engine frames to the object under
 * them, and the calls that its listener recorded are compared. The fixture sets the display first,
 * then adds the physics and UI systems, one camera, one object with a box collider and a canvas.
 * Points are taken from the object's own place on the screen, so the conversion from world to
 * pixels is tested together with the way back.
 */
#include "platform/ui/world_pointer.hpp"
#include "platform/core/registry.hpp"

#include "platform/assets/project_settings.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

using Calls = std::vector<std::string>;

// The game's own wiring: the main camera and the physics world find what lies under a tap.
class WorldTaps : public ::testing::Test {
  protected:
    WorldTaps() {
        qw::Registry::RegisterQueued();
        Listener::Register();
        Input::state() = InputState{};
        Display::Set(540, 960);
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine.world(), ProjectSettings()));
        ui = &engine.AddSystem(std::make_unique<UiSystem>());
        GameObject& cam = engine.world().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>()->orthographicSize = 10;  // 20 units tall: 48 pixels a unit
        GameObject& c = engine.world().CreateObject("Chicken");
        c.transform().SetPosition({3, -5, 0});
        c.AddComponent<BoxCollider2D>()->SetSize({2, 2});
        chicken = c.AddComponent<Listener>();
        engine.world().CreateObject("Canvas").AddComponent<Canvas>();
        engine.Frame(1.0 / 30);
    }
    // The input state is reached through a static call and outlives the fixture, so a touch left
    // in it would reach the next test.
    ~WorldTaps() override { Input::state() = InputState{}; }
    void Tap(Vector2 p) {
        // Press and release each get a frame of their own. BeginFrame has to come before SetTouch,
        // and the engine frame after it, so that the frame sees the new phase.
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            Input::state().BeginFrame();
            Input::state().SetTouch(0, p, phase);
            engine.Frame(1.0 / 30);
        }
    }
    Engine engine;
    UiSystem* ui = nullptr;
    Listener* chicken = nullptr;
};

TEST_F(WorldTaps, TapOnAColliderPressesItsObject) {
    const auto p = ui->ScreenPointOf(chicken->gameObject());
    ASSERT_TRUE(p);
    // Screen y grows upwards from the bottom: the object at (3, -5) lands at pixel (414, 240) on
    // the 540 x 960 display.
    EXPECT_NEAR(p->x, 270 + 3 * 48, 1e-3);
    EXPECT_NEAR(p->y, 480 - 5 * 48, 1e-3);
    Tap(*p);
    EXPECT_EQ(chicken->calls, (Calls{"OnMouseDown"}));
    Tap({*p + Vector2{60, 0}});  // a unit and a quarter to the side: off the box
    EXPECT_EQ(chicken->calls, (Calls{"OnMouseDown"}));
}

TEST_F(WorldTaps, WidgetOverTheColliderTakesTheTapFirst) {
    const Vector2 p = *ui->ScreenPointOf(chicken->gameObject());
    GameObject& b = engine.world().CreateObject("Button", engine.world().FindByPath("Canvas"));
    // 300 canvas units are 150 pixels here, wide enough to cover the tapped point.
    b.AddComponent<RectTransform>()->sizeDelta = {300, 300};
    // The screen is half the reference size: canvas units are twice the pixels.
    b.transform().SetLocalPosition({(p.x - 270) * 2, (p.y - 480) * 2, 0});
    b.AddComponent<Image>();
    b.AddComponent<Button>()->onClick.bindings().push_back(Bind(*chicken, "Listener", "Hit"));
    Tap(p);
    // The list holds "Hit" alone: a tap taken by the button must not reach the collider beneath it
    // as OnMouseDown.
    EXPECT_EQ(chicken->calls, (Calls{"Hit"}));
}

TEST_F(WorldTaps, NothingToFindWithoutACameraOrOffScreen) {
    // Half the view is 270 / 48 = 5.625 units wide, so x = 30 is far outside it.
    chicken->transform().SetPosition({30, 0, 0});
    engine.Frame(1.0 / 30);
    EXPECT_FALSE(WorldPointer::ScreenPointOf(chicken->gameObject()));
    // Without an active camera there is nothing to convert through, so both directions come back
    // empty.
    engine.world().FindByPath("Main Camera")->SetActive(false);
    EXPECT_EQ(WorldPointer::ObjectAt({270, 480}), nullptr);
    EXPECT_FALSE(WorldPointer::ScreenPointOf(chicken->gameObject()));
}

}  // namespace
}  // namespace qw::test
