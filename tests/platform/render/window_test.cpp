/*
 * Checks a window's handling of SDL events and its drawing on a real display. The headless test
 * feeds hand-made events straight to a Window; the Windowed test puts a real window under a render
 * system, once accelerated and once in software, then draws, reads pixels back and toggles
 * fullscreen.
 */
#include "platform/render/window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "render_fixture.hpp"

namespace qw::test {
namespace {

// The event is zeroed first, so fields not set here, such as the window id and modifiers, are 0.
SDL_Event Key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(WindowEvents, HeadlessWindowTakesQuitAndIgnoresTheRest) {
    Window w{WindowOptions{}};
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The result tells whether the window acted on the event; a plain key is left to others.
    EXPECT_FALSE(w.HandleEvent(Key(SDLK_a)));
    EXPECT_FALSE(w.quitRequested());
    EXPECT_TRUE(w.HandleEvent(quit));
    EXPECT_TRUE(w.quitRequested());
    // No window to make fullscreen: F11 changes nothing.
    w.HandleEvent(Key(SDLK_F11));
    EXPECT_FALSE(w.fullscreen());
}

// A real window: runs where there is a display (xvfb-run), skipped elsewhere.
class Windowed : public RenderTest {
  protected:
    void SetUp() override {
        // A skip returns from SetUp at once, so the base fixture is not set up and the test body
        // does not run.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
        // The X and GL drivers keep allocations for the life of the process.
        GTEST_SKIP() << "display drivers under the leak checker";
#endif
        RenderTest::SetUp();
    }
};

TEST_F(Windowed, DrawsReadsBackAndTogglesFullscreen) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "accelerated renderer");
        WindowOptions o;
        o.headless = false;
        o.width = kWidth;
        o.height = kHeight;
        o.softwareRenderer = software;
        // The old engine goes before the new one is made. It owns the render system, so render_
        // dangles until it is set again below.
        engine_.reset();
        EngineOptions eo;
        eo.assets = root_;
        engine_ = std::make_unique<Engine>(eo);
        render_ = &engine_->AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(o)));
        ASSERT_FALSE(render_->window().headless());
        MakeCamera();
        MakeSprite("red", {0, 0, 0});
        engine_->Frame(1.0 / 30);
        const auto shot = root_ / (software ? "sw.png" : "hw.png");
        ASSERT_TRUE(render_->SaveScreenshot(shot));
        // The size is asked of the window, so the centre is right even if the display gave it
        // another size than requested.
        const int w = render_->window().width(), h = render_->window().height();
        SurfacePtr px = render_->window().ReadPixels();
        ASSERT_NE(px, nullptr);
        const auto* centre = static_cast<const Uint8*>(px->pixels) + (h / 2) * px->pitch + (w / 2) * 4;
        EXPECT_EQ((Rgba{centre[0], centre[1], centre[2], centre[3]}), (Rgba{255, 0, 0, 255}));

        EXPECT_TRUE(render_->window().HandleEvent(Key(SDLK_F11)));
        EXPECT_TRUE(render_->window().fullscreen());
        // A repeat that toggled would flip the window back and forth for as long as F11 is held.
        EXPECT_FALSE(render_->window().HandleEvent(Key(SDLK_F11, true)));  // held key: once only
        EXPECT_TRUE(render_->window().HandleEvent(Key(SDLK_F11)));
        EXPECT_FALSE(render_->window().fullscreen());
    }
}

}  // namespace
}  // namespace qw::test
