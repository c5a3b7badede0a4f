// A small canvas with every widget, drawn headless through the renderer. Set QW_UI_SHOT to a
// file name to keep the picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "support/build_paths.hpp"
#include "ui_fixture.hpp"

namespace qw::test {
namespace {

// Builds a canvas of widgets in code, runs it through the engine and renderer, and checks single
// pixels of the finished picture. The fixture's constructor sets up the engine, the render system,
// a camera and the canvas, and its helpers hang objects, pictures and labels beneath that canvas.
// The test then steps frames to a known point in a fade, draws, reads the surface back and
// compares it with positions worked out by hand. The engine holds the systems and objects, so the
// raw pointers kept here are good only while it lives.
class Gallery : public ::testing::Test {
  protected:
    Gallery() : engine(Options()) {
        qw::Registry::RegisterQueued();
        WindowOptions w;
        w.width = 540;
        w.height = 960;
        render = &engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(w)));
        GameObject& cam = engine.world().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>()->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
        canvas = &engine.world().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Runs in the constructor's initialiser list while engine is still being built, so it is
    // static and touches no members.
    static EngineOptions Options() {
        EngineOptions o;
        o.assets = QW_ASSETS;
        return o;
    }
    // Both anchors sit on one point, which makes sizeDelta the plain size and position an offset
    // from that point of the parent. Play, at {-200, -330} from the panel's top middle, is centred
    // 330 units below the panel's top edge. Without a parent the object goes straight on the
    // canvas.
    GameObject& Add(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    GameObject* parent = nullptr) {
        GameObject& o = engine.world().CreateObject(name, parent ? parent : canvas);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        o.transform().SetLocalPosition({position.x, position.y, 0});
        return o;
    }
    Image& Picture(GameObject& o, const std::string& sprite, bool keepShape = false) {
        auto* i = o.AddComponent<Image>();
        i->sprite.name = sprite;
        i->preserveAspect = keepShape;
        return *i;
    }
    // Panels and wide buttons keep their corners as the game's scenes draw them.
    Image& Sliced(GameObject& o, const std::string& sprite, SliceBorder border) {
        Image& i = Picture(o, sprite);
        i.imageType = ImageType::Sliced;
        i.border = border;
        return i;
    }
    Text& Label(GameObject& o, const std::string& text, int size, TextAnchor a = TextAnchor::MiddleCenter) {
        auto* t = o.AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = a;
        t->color = {0.25f, 0.15f, 0.1f, 1};
        return *t;
    }
    // The colour of a pixel, from the top-left like the picture.
    SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
        // Rows are pitch bytes apart, which can be more than four times the width. Pixels must be
        // four bytes wide; memcpy lifts one whole without needing an aligned address, and the
        // surface's format then tells which bits belong to which channel.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 v = 0;
        std::memcpy(&v, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    Engine engine;
    RenderSystem* render = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(Gallery, EveryWidgetDrawsWhereItsLayoutSays) {
    GameObject& panel = Add("Panel", {0.5f, 0.5f}, {0, 0}, {960, 1500});
    // The insets run left, bottom, right, top: 76 at the bottom and 72 on the other three sides.
    Sliced(panel, "ui_panel", {72, 76, 72, 72});
    Label(Add("Title", {0.5f, 1}, {0, -200}, {760, 160}, &panel),
          "<b>Quarnwick</b> <color=#e0602a>widgets</color>", 72);

    GameObject& play = Add("Play", {0.5f, 1}, {-200, -330}, {360, 150}, &panel);
    Sliced(play, "ui_button_wide_green", {64, 64, 64, 64});
    play.AddComponent<Button>();
    Label(Add("Label", {0.5f, 0.5f}, {0, 0}, {360, 150}, &play), "Play", 64);

    GameObject& held = Add("Held", {0.5f, 1}, {200, -330}, {360, 150}, &panel);
    Sliced(held, "ui_button_wide_orange", {64, 64, 64, 64});
    held.AddComponent<Button>()->PointerDown();  // shows the pressed tint
    Label(Add("Label", {0.5f, 0.5f}, {0, 0}, {360, 150}, &held), "Pressed", 56);

    GameObject& off = Add("Off", {0.5f, 1}, {-300, -560}, {170, 170}, &panel);
    Picture(off, "ui_toggle_sound_off", true);
    Picture(Add("Check", {0.5f, 0.5f}, {0, 0}, {170, 170}, &off), "ui_toggle_sound_on", true);
    auto* offToggle = off.AddComponent<Toggle>();
    offToggle->graphic = off.FindChild("Check")->GetComponent<Image>();

    GameObject& on = Add("On", {0.5f, 1}, {-100, -560}, {170, 170}, &panel);
    Picture(on, "ui_toggle_sound_off", true);
    Picture(Add("Check", {0.5f, 0.5f}, {0, 0}, {170, 170}, &on), "ui_toggle_sound_on", true);
    auto* onToggle = on.AddComponent<Toggle>();
    onToggle->graphic = on.FindChild("Check")->GetComponent<Image>();
    onToggle->SetIsOn(true);

    GameObject& locked = Add("Locked", {0.5f, 1}, {200, -560}, {360, 150}, &panel);
    Sliced(locked, "ui_button_wide_grey", {64, 64, 64, 64});
    locked.AddComponent<Button>()->interactable = false;
    Label(Add("Label", {0.5f, 0.5f}, {0, 0}, {360, 150}, &locked), "Locked", 56);

    // The speed gauge: a slider whose fill is stretched to its value and coloured by the game.
    GameObject& gauge = Add("Speed", {0.5f, 1}, {0, -780}, {760, 90}, &panel);
    Picture(gauge, "ui_speed_bar_bg");
    GameObject& area = Add("Fill Area", {0, 0}, {0, 0}, {0, 0}, &gauge);
    auto* areaRect = area.GetComponent<RectTransform>();
    // Add puts both anchors on one point; here they spread over the whole gauge. A sizeDelta of
    // -24 then takes 12 units off each side, so 760 by 90 becomes 736 by 66.
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    areaRect->sizeDelta = {-24, -24};
    GameObject& fill = Add("Fill", {0, 0}, {0, 0}, {0, 0}, &area);
    auto* fillRect = fill.GetComponent<RectTransform>();
    // Full height but no width to begin with, as both anchors are at x 0. The slider supplies the
    // width from its value.
    fillRect->anchorMax = {0, 1};
    Image& fillImage = Picture(fill, "");
    auto* slider = gauge.AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fillRect;
    // The range is set first, so 7 is measured against 10 and the fill covers seven tenths.
    slider->SetValue(7);
    fillImage.color = {0.7f, 0.3f, 0.25f, 1};

    // A plain block of colour, and the same block half faded on real time while paused.
    Picture(Add("Block", {0.5f, 1}, {-200, -960}, {300, 160}, &panel), "").color = {0.2f, 0.4f, 0.9f, 1};
    Image& faded = Picture(Add("Faded", {0.5f, 1}, {200, -960}, {300, 160}, &panel), "");
    faded.color = {0.2f, 0.4f, 0.9f, 1};
    Label(Add("Wrapped", {0.5f, 0}, {0, 230}, {680, 240}, &panel),
          "A long label wraps inside its rectangle and keeps its alignment.", 46, TextAnchor::UpperLeft);
    // An icon pinned to the screen's top-right corner, outside the panel.
    Picture(Add("Carrot", {1, 1}, {-90, -90}, {120, 120}), "ui_icon_carrot", true);

    engine.Frame(1.0 / 30);
    Time::SetTimeScale(0);
    faded.CrossFadeAlpha(0, 1, true);
    // Fifteen frames of 1/30 s make half of the one-second fade, so alpha ends near 0.5. With the
    // scale at 0, a fade on game time would not move at all.
    for (int i = 0; i < 15; ++i) engine.Frame(1.0 / 30);
    // The scale is set through a static call, not on this engine, so it goes back to 1 before an
    // assertion can leave the test early.
    Time::SetTimeScale(1);

    // Draws without stepping time, so the fade is still at its half when the pixels are read.
    render->DrawFrame();
    SurfacePtr shot = render->window().ReadPixels();
    ASSERT_TRUE(shot);
    if (const char* file = std::getenv("QW_UI_SHOT")) {
        ASSERT_TRUE(render->SaveScreenshot(file));
    }

    // 540 x 960 pixels: half a canvas unit each. The block's centre is at canvas (340, 1710 - 960),
    // pixel (170, 375) from the bottom.
    const SDL_Color block = PixelAt(shot.get(), 170, 960 - 375);
    // 0.9 of 255 is 229.5 and 0.2 of 255 is 51; the margin of 3 takes up rounding.
    EXPECT_NEAR(block.b, 230, 3);
    EXPECT_NEAR(block.r, 51, 3);
    // The faded block is half the blue over the half-white panel.
    const SDL_Color half = PixelAt(shot.get(), 370, 960 - 375);
    EXPECT_LT(half.b, block.b + 1);
    // Without the fade red would stay near 51. At half alpha it is about 25 plus half the red
    // beneath, which clears the margin of 40 only over a light panel.
    EXPECT_GT(half.r, block.r + 40);
    // The gauge's fill ends at 7/10 of its track: red inside, none past it.
    const float trackLeft = (540 - 380 + 12) * 0.5f, trackWidth = (760 - 24) * 0.5f;
    // The panel's top is at 960 + 750 = 1710 and the gauge's centre 780 below it, at 930. That is
    // 465 pixels up, or row 495 from the top.
    const int gaugeY = 960 - static_cast<int>((960 + 750 - 780) * 0.5f);
    const SDL_Color inFill = PixelAt(shot.get(), static_cast<int>(trackLeft + trackWidth * 0.65f), gaugeY);
    const SDL_Color pastFill = PixelAt(shot.get(), static_cast<int>(trackLeft + trackWidth * 0.8f), gaugeY);
    EXPECT_NEAR(inFill.r, 178, 3);
    EXPECT_NEAR(inFill.g, 76, 3);
    EXPECT_FALSE(pastFill.r == inFill.r && pastFill.g == inFill.g);
}

}  // namespace
}  // namespace qw::test
