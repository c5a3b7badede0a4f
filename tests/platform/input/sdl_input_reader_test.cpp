/*
 * Runs SdlInputReader inside a real Engine and checks what a frame makes of the events waiting in
 * SDL's queue. A test pushes events, calls Frame once, then reads the results from the static
 * Input and Application state, from a listening component or from the hook counters. That static
 * state outlives a test, so it is reset before and after. The last test builds its own engine to
 * show that a headless reader starts the frame but takes nothing from the queue.
 */
#include "platform/input/sdl_input_reader.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/script_system.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/application.hpp"
#include "platform/system/log.hpp"

namespace qw {
namespace {

constexpr double kFrame = 1.0 / 30.0;

class FocusRecorder : public Component {
  public:
    // Kept in order of arrival, so a test sees both how often focus was reported and which way it
    // went.
    std::vector<bool> heard;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
};

// Fills the key member of the SDL_Event union; the zeroed rest keeps stray values out of what the
// reader sees.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Feeds events through SDL's own queue, as the system would.
class ReaderTest : public testing::Test {
  protected:
    void SetUp() override {
        // The queue needs the events subsystem. SDL counts these calls, so each one is paired with
        // a SDL_QuitSubSystem in TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Debug::SetEcho(false);
        Input::state() = InputState{};
        // Starting out focused is what makes a first FOCUS_GAINED no change at all.
        Application::state().focused = true;
        Application::state().quitRequested = false;
        InputReaderHooks hooks;
        // The hooks capture the fixture and count into its members, so they may run only while the
        // fixture lives; here that is during Frame.
        hooks.toggleFullscreen = [this] { ++fullscreenToggles; };
        hooks.windowEvent = [this](const SDL_WindowEvent&) { ++windowEvents; };
        // Opening gamepads is switched off, yet a controller axis event pushed by hand is still
        // expected to steer, as a later test shows.
        engine.AddSystem(std::make_unique<SdlInputReader>(
            InputReaderOptions{.headless = false, .gamepads = false, .accelerometer = false}, hooks));
        // The pointer is borrowed: the component belongs to an object in the engine's world.
        recorder = engine.world().CreateObject("listener").AddComponent<FocusRecorder>();
    }
    void TearDown() override {
        // Flushed before the subsystem is let go, so that events a failed test left unread can't
        // reach the next one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        Input::state() = InputState{};
        Application::state().focused = true;
        Application::state().quitRequested = false;
        Debug::SetEcho(true);
    }

    // SDL_PushEvent copies the event and returns 1 on success, 0 when a filter drops it and a
    // negative number on error, so both other outcomes fail here. The assertion leaves only this
    // helper, not the calling test.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    Engine engine;
    FocusRecorder* recorder = nullptr;
    int fullscreenToggles = 0;
    int windowEvents = 0;
};

TEST_F(ReaderTest, KeysFromTheQueueReachTheFrame) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT));
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    // Nothing new is queued: the down flag lasts one frame, while the key stays held because no
    // release came.
    engine.Frame(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(ReaderTest, FocusChangesReachTheBehavioursOnce) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // the focus the game starts with: no news
    engine.Frame(kFrame);
    EXPECT_TRUE(recorder->heard.empty());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Going to the background after losing focus says the same thing twice; the listener must hear
    // a single false.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    engine.Frame(kFrame);
    EXPECT_EQ(recorder->heard, std::vector<bool>{false});
    EXPECT_FALSE(Application::isFocused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    engine.Frame(kFrame);
    EXPECT_EQ(recorder->heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::isFocused());
    // Gained, lost and gained again make three. The hook also gets the first one, which changed
    // nothing, but not the background event, which is no window event.
    EXPECT_EQ(windowEvents, 3);
}

TEST_F(ReaderTest, ClosingTheWindowOrQuittingAsksTheLoopToStop) {
    const Uint32 kinds[] = {SDL_QUIT, SDL_WINDOWEVENT};
    for (Uint32 kind : kinds) {
        // Cleared for each kind, or the second would pass on the request left by the first.
        Application::state().quitRequested = false;
        SDL_Event e = kind == SDL_QUIT ? SDL_Event{} : WindowEvent(SDL_WINDOWEVENT_CLOSE);
        e.type = kind;
        Push(e);
        engine.Frame(kFrame);
        EXPECT_TRUE(Application::quitRequested()) << kind;
    }
}

TEST_F(ReaderTest, F11TogglesFullscreenOncePerPress) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11));
    // A held key's repeat must not toggle again, even within the same frame as the press.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, 1));
    Push(KeyEvent(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11));
    engine.Frame(kFrame);
    EXPECT_EQ(fullscreenToggles, 1);
}

TEST_F(ReaderTest, TouchesAndGamepadsFromTheQueue) {
    Screen::SetSize(400, 800);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number; the game is expected to see this first finger as 0.
    finger.tfinger.fingerId = 31;
    finger.tfinger.x = 0.5f;
    // SDL measures from the top in fractions of the window, the game from the bottom in pixels: (1
    // - 0.75) * 800 = 200, and x is 0.5 * 400 = 200.
    finger.tfinger.y = 0.75f;
    Push(finger);
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = 0;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value. Divided by 32767 it would fall just below -1, yet the axis must be
    // exactly -1.
    stick.caxis.value = -32768;
    Push(stick);
    engine.Frame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 200);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    // TearDown doesn't reset the screen, so this test puts it back itself.
    Screen::state() = ScreenState{};
}

TEST_F(ReaderTest, AScriptRunAfterTheReaderHasTheLastWord) {
    const auto script =
        Script::FromJson(nlohmann::json::parse(R"({"steps": [{"frame": 1, "axis": -0.5}]})"), "test");
    // Systems added later run later in the frame: D alone would give 1, but the script then writes
    // -0.5 over it.
    engine.AddSystem(std::make_unique<ScriptSystem>(script, ScriptHooks{}));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D));
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
}

TEST(HeadlessReader, StartsTheFrameAndLeavesSdlAlone) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Input::state() = InputState{};
    Engine engine;
    engine.AddSystem(std::make_unique<SdlInputReader>(InputReaderOptions{.headless = true}));
    // Pressed before the frame, so the down flag is set and only the start of a new frame can
    // clear it.
    Input::state().PressKey(KeyCode::Escape);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine.Frame(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // a new frame began
    // With no buffer, peeking just counts the queued events and removes none; the one found is the
    // quit pushed above.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    Input::state() = InputState{};
}

}  // namespace
}  // namespace qw
