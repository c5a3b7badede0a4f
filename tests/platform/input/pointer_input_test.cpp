/*
 * Sends made-up mouse and finger events through PointerInput and checks the touches and mouse
 * flags it leaves in InputState. Events of one frame change the state at once, and the next
 * BeginFrame ages it: a new touch becomes stationary, and an ended one disappears. A press and
 * release in the same frame are spread over two, so code that looks once per frame sees both.
 * Mouse and fingers share one set of small finger numbers.
 */
#include "platform/input/pointer_input.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace qw {
namespace {

class PointerTest : public testing::Test {
  protected:
    void SetUp() override {
        screen.width = 400;
        screen.height = 800;
        screen.pointScale = 2.0f;  // a high-density window of 200 x 400 points
    }

    // Both must begin the frame, as the real loop would. A release held back from the previous
    // frame comes out here, without any new event.
    void NextFrame() {
        state.BeginFrame();
        pointer.BeginFrame(state);
    }

    // SDL_Event is a union, so the fields have to be filled in by type. which tells a real mouse
    // from the one SDL makes up from touches, SDL_TOUCH_MOUSEID.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        pointer.Handle(state, e, screen);
    }

    // x and y are fractions of the window from its top left, as SDL reports touches, not points or
    // pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        pointer.Handle(state, e, screen);
    }

    // Looks up the game's small number, not SDL's finger id, and relies on no order within
    // touches.
    std::optional<Touch> TouchOf(int fingerId) const {
        for (int i = 0; i < state.touchCount; ++i)
            if (state.touches[static_cast<std::size_t>(i)].fingerId == fingerId)
                return state.touches[static_cast<std::size_t>(i)];
        return std::nullopt;
    }

    // A missing finger is recorded as a failure and reads as Canceled, so the test carries on
    // without opening an empty optional.
    TouchPhase PhaseOf(int fingerId) const {
        const auto t = TouchOf(fingerId);
        EXPECT_TRUE(t.has_value()) << "no finger " << fingerId;
        return t ? t->phase : TouchPhase::Canceled;
    }

    ScreenState screen;
    InputState state;
    PointerInput pointer;
};

TEST(PointerCoordinates, WindowAndTouchPositionsBecomePixelsFromTheBottomLeft) {
    ScreenState screen;
    screen.width = 400;
    screen.height = 800;
    screen.pointScale = 2.0f;
    // Points are scaled by 2 and y is flipped: x is 10 * 2 = 20, y is 800 - 20 * 2 = 760.
    const Vector2 w = WindowToScreen(10, 20, screen);
    EXPECT_FLOAT_EQ(w.x, 20);
    EXPECT_FLOAT_EQ(w.y, 760);
    // Fractions are multiplied by the pixel size, so pointScale plays no part: 0.25 * 400 = 100
    // and 800 - 0.25 * 800 = 600.
    const Vector2 t = TouchToScreen(0.25f, 0.25f, screen);
    EXPECT_FLOAT_EQ(t.x, 100);
    EXPECT_FLOAT_EQ(t.y, 600);
}

TEST_F(PointerTest, LeftMouseButtonIsFingerZeroThroughEveryPhase) {
    NextFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_TRUE(state.mouseDown && state.mouseHeld);
    EXPECT_FLOAT_EQ(state.mousePosition.y, 760);

    NextFrame();
    // No event came in this frame; beginning it is enough to turn Began into Stationary.
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    EXPECT_FALSE(state.mouseDown);
    EXPECT_TRUE(state.mouseHeld);

    NextFrame();
    Mouse(SDL_MOUSEMOTION, 15, 20);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_FLOAT_EQ(TouchOf(0)->position.x, 30);

    NextFrame();
    Mouse(SDL_MOUSEBUTTONUP, 15, 20);
    // An ended touch stays listed for the rest of its frame and is gone only after the next
    // BeginFrame.
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_TRUE(state.mouseUp);
    EXPECT_FALSE(state.mouseHeld);

    NextFrame();
    EXPECT_EQ(state.touchCount, 0);
    EXPECT_FALSE(state.mouseUp);
}

TEST_F(PointerTest, AClickWithinOneFrameStillShowsItsPressFirst) {
    NextFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_TRUE(state.mouseDown);
    // The release has already arrived but is held back, because showing it now would hide the
    // press.
    EXPECT_FALSE(state.mouseUp);

    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_TRUE(state.mouseUp);
    EXPECT_FALSE(state.mouseHeld);

    NextFrame();
    EXPECT_EQ(state.touchCount, 0);
}

TEST_F(PointerTest, OtherButtonsAndMotionWithoutAPressMakeNoFinger) {
    NextFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEMOTION, 50, 60);
    EXPECT_EQ(state.touchCount, 0);
    EXPECT_FALSE(state.mouseHeld);
    EXPECT_FLOAT_EQ(state.mousePosition.x, 100);  // the pointer still moves
}

TEST_F(PointerTest, TheMouseThatATouchScreenPretendsMovesOnlyThePointer) {
    NextFrame();
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // SDL reports a touch a second time as a mouse press. Counting both would put two fingers on
    // the screen for one touch.
    EXPECT_EQ(state.touchCount, 1);  // the finger, not a second one for the "mouse"
    EXPECT_TRUE(state.mouseDown);

    NextFrame();
    Finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(state.mouseUp);  // a released finger is a released primary button
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
}

TEST_F(PointerTest, FingersGetTheSmallestFreeNumbersAndEveryPhase) {
    NextFrame();
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_FLOAT_EQ(TouchOf(0)->position.x, 100);
    EXPECT_FLOAT_EQ(TouchOf(1)->position.y, 400);

    NextFrame();
    Finger(SDL_FINGERMOTION, 77, 0.8f, 0.5f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Moved);

    NextFrame();
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);  // 0 is still on screen as it ends
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    // Number 0 is still taken by the ending touch and 1 by the finger held down, so the new one
    // gets 2.
    EXPECT_EQ(PhaseOf(2), TouchPhase::Began);

    NextFrame();
    Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);  // free again
    // The three are finger 77 as 1, finger 5 as 2 and finger 6 as the reused 0.
    EXPECT_EQ(state.touchCount, 3);
}

TEST_F(PointerTest, ATapWithinOneFrameEndsInTheNext) {
    NextFrame();
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 3, 0.6f, 0.5f);  // SDL may reuse its id at once
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    // The first touch still waits to show its end, so the second press with the same SDL id must
    // become a touch of its own and not revive the first.
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);

    NextFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
}

TEST_F(PointerTest, AMouseHeldKeepsFingerZeroFromTouches) {
    NextFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    // 20 is the mouse's 10 points times 2; the finger at 0.5 would be at 200.
    EXPECT_FLOAT_EQ(TouchOf(0)->position.x, 20);
}

TEST_F(PointerTest, CancelledFingersEndWithoutARelease) {
    NextFrame();
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    NextFrame();
    // Drops the hold without setting mouseUp, so an interrupted press is not mistaken for a
    // completed click.
    pointer.CancelAll(state);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    EXPECT_FALSE(state.mouseHeld);
    EXPECT_FALSE(state.mouseUp);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);  // a late release of a cancelled finger is ignored
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    NextFrame();
    EXPECT_EQ(state.touchCount, 0);
}

}  // namespace
}  // namespace qw
