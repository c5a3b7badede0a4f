// The scripted mouse and window: a press held over frames as a real mouse holds it, and the checks
// that name a bad step.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace qw {
namespace {

using json = nlohmann::json;

// Input::state() is shared by the whole program, so it is reset on both sides of a case: a button
// left down here would otherwise look pressed to the next test.
class ScriptedPointer : public ::testing::Test {
  protected:
    ScriptedPointer() { Input::state() = InputState{}; }
    ~ScriptedPointer() override { Input::state() = InputState{}; }

    // One frame: the devices' turn (nothing), the script's, then a modal screen that takes it all.
    InputState Frame(Script& script, std::int64_t frame, bool modal) {
        InputState& in = Input::state();
        // Opens the new frame before the script runs; the other way round, it would act on what
        // the script had just set.
        in.BeginFrame();
        script.RunFrame(frame, engine, hooks);
        // A copy, taken before Withhold, so the checks see what the script delivered while the
        // shared state goes on to the next frame as the modal screen left it.
        const InputState seen = in;
        if (modal) in.Withhold();
        return seen;
    }
    // The scripted mouse also shows up as one touch with id 0. The count is tested first, so that
    // touches[0] is read only when there is a touch.
    static bool Finger(const InputState& in, TouchPhase phase) {
        return in.touchCount == 1 && in.touches[0].fingerId == 0 && in.touches[0].phase == phase;
    }

    Engine engine;
    ScriptHooks hooks;
};

TEST_F(ScriptedPointer, APressHeldAcrossFramesIsReleasedWhenTheScriptLetsGo) {
    // Both rounds expect the same results: a press must outlast a screen that withholds the input
    // after each frame, so the script cannot rely on the shared state to remember it.
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "under a modal screen" : "in the game");
        Input::state() = InputState{};
        // Parsed anew for each round, because a script that has run its steps is used up. The
        // frames without a step (2, 4, 6 and 9) show what carries over by itself.
        Script script = Script::FromJson(json::parse(R"({"steps": [
            {"frame": 1, "pointer": {"pos": [10, 20], "down": true}},
            {"frame": 3, "pointer": {"pos": [12, 24]}},
            {"frame": 5, "pointer": {"pos": [12, 24], "down": false}},
            {"frame": 8, "pointer": {"pos": [50, 60], "down": true}},
            {"frame": 8, "pointer": {"pos": [50, 60], "down": false}}]})"),
                                         "pointer.json");
        const InputState pressed = Frame(script, 1, modal);
        EXPECT_TRUE(pressed.mouseDown && pressed.mouseHeld);
        EXPECT_TRUE(Finger(pressed, TouchPhase::Began));
        const InputState held = Frame(script, 2, modal);
        EXPECT_FALSE(held.mouseDown || held.mouseUp);
        // This step has a position but no "down", so it moves the pointer and leaves the press as
        // it was; the release comes only at frame 5.
        const InputState moved = Frame(script, 3, modal);
        EXPECT_FLOAT_EQ(moved.mousePosition.y, 24);
        Frame(script, 4, modal);
        const InputState released = Frame(script, 5, modal);
        EXPECT_TRUE(released.mouseUp);
        EXPECT_FALSE(released.mouseHeld);
        EXPECT_TRUE(Finger(released, TouchPhase::Ended));
        // The finger ends where it last was, at x = 12, and not at its starting point of 10.
        EXPECT_FLOAT_EQ(released.touches[0].position.x, 12);
        const InputState after = Frame(script, 6, modal);
        EXPECT_FALSE(after.mouseUp || after.mouseHeld);
        EXPECT_EQ(after.touchCount, 0);
        // Down and up in one frame: the press shows first, its release the frame after.
        const InputState quick = Frame(script, 8, modal);
        EXPECT_TRUE(quick.mouseDown && !quick.mouseUp);
        // No step is left for frame 9: the release is the one held back from frame 8, so the game
        // gets a frame in which the press is seen.
        const InputState quickUp = Frame(script, 9, modal);
        EXPECT_TRUE(quickUp.mouseUp);
        EXPECT_TRUE(Finger(quickUp, TouchPhase::Ended));
    }
}

TEST_F(ScriptedPointer, AWindowSizeStepResizesThroughItsHook) {
    std::pair<int, int> asked;
    // Captures asked by reference, so it must be set before the first Frame passes hooks to the
    // script. The pair stays {0, 0} until the hook is called.
    hooks.resizeWindow = [&](int w, int h) { asked = {w, h}; };
    Script script =
        Script::FromJson(json::parse(R"({"steps": [{"frame": 2, "windowSize": [1600, 700]}]})"), "w.json");
    Frame(script, 1, false);
    EXPECT_EQ(asked, (std::pair<int, int>{0, 0}));
    Frame(script, 2, false);
    EXPECT_EQ(asked, (std::pair<int, int>{1600, 700}));
}

TEST_F(ScriptedPointer, BadStepsAreNamedWithWhatIsWrong) {
    const struct {
        const char* step;
        const char* mentions;
    } cases[] = {
        {R"({"frame": 1, "pointer": {"down": true}})", "step 0: \"pointer\": expected \"pos\": [x, y]"},
        {R"({"frame": 1, "pointer": {"pos": [1]}})", "\"pointer\": expected \"pos\""},
        {R"({"frame": 1, "pointer": {"pos": [1, 2], "down": 1}})",
         "\"pointer\": \"down\" must be true or false"},
        {R"({"frame": 1, "windowSize": [0, 700]})", "\"windowSize\": expected [width, height]"},
        {R"({"frame": 1, "windowSize": [800.5, 700]})", "\"windowSize\": expected [width, height]"},
        {R"({"frame": 1, "windowSize": "big"})", "\"windowSize\": expected [width, height]"},
    };
    // Each step is wrapped in a script of its own, which is why the first message says step 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        try {
            // Parsing alone must throw; no frame is run, so a bad script is refused before any of
            // its steps takes effect.
            Script::FromJson(json::parse(std::string(R"({"steps": [)") + c.step + "]}"), "bad.json");
            // Not FAIL, which would return and leave the remaining cases unchecked.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw
