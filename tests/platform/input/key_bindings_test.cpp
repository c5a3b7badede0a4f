// The player's keys: a chosen steering key stands for its arrow and the arrow it replaced steers no
// more; the pause key presses Pause; any key's first press is kept for the settings screen; a
// pad's buttons work the screens.
#include "platform/input/key_bindings.hpp"

#include <gtest/gtest.h>

#include "platform/input/gamepad_buttons.hpp"
#include "platform/input/keyboard.hpp"

namespace qw {
namespace {

// The rest of the event stays zero, including the repeat count, so each call stands for a fresh
// press or release and not for auto-repeat.
SDL_KeyboardEvent Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.keysym.sym = sym;
    e.keysym.scancode = scancode;
    return e;
}

class Bindings : public ::testing::Test {
  protected:
    // Bindings are static and outlive a test, unlike state. Resetting them in the destructor
    // covers a test that stopped at a failed ASSERT too.
    ~Bindings() override { KeyBindings::Reset(); }
    InputState state;
};

TEST_F(Bindings, ChosenKeysSteerAndPauseInsteadOfTheOldOnes) {
    ASSERT_TRUE(KeyBindings::TryBind(KeyBindings::Action::Left, SDL_SCANCODE_J));
    ASSERT_TRUE(KeyBindings::TryBind(KeyBindings::Action::Pause, SDL_SCANCODE_P));

    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_j, SDL_SCANCODE_J));
    EXPECT_EQ(state.steering.keys, -1);
    EXPECT_EQ(state.lastKeyDown, SDL_SCANCODE_J);
    // J is released first, so the 0 expected after the arrow's press can only come from the arrow
    // itself.
    ApplyKeyEvent(state, Key(SDL_KEYUP, SDLK_j, SDL_SCANCODE_J));
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT));
    EXPECT_EQ(state.steering.keys, 0) << "the arrow was given away";
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    EXPECT_EQ(state.steering.keys, -1) << "A steers whatever is chosen";

    // Starts a new frame: the last key and the presses of the old frame are forgotten, while held
    // keys stay held.
    state.BeginFrame();
    EXPECT_EQ(state.lastKeyDown, 0);
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_P));
    EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(KeyCode::Pause)]);
    EXPECT_FALSE(state.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
    // Escape is still the back key, and no longer pauses.
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
    // keysDown tells of presses in this frame, keys of what is held. P was never released, so its
    // Pause stays held while Escape is pressed.
    EXPECT_TRUE(state.keys[static_cast<std::size_t>(KeyCode::Pause)]);  // P still held
}

TEST_F(Bindings, ByDefaultEscapePausesAndTheArrowsSteer) {
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
    // One press sets two codes here, because Escape is both the back key and the default pause
    // key.
    EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(KeyCode::Pause)]);
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT));
    EXPECT_EQ(state.steering.keys, 1);
    EXPECT_EQ(KeyBindings::Name(KeyBindings::left), "Left");
    EXPECT_EQ(KeyBindings::FromName("Left"), SDL_SCANCODE_LEFT);
    // An unknown name gives SDL_SCANCODE_UNKNOWN, which callers can tell from any real key.
    EXPECT_EQ(KeyBindings::FromName("no such key"), SDL_SCANCODE_UNKNOWN);
}

TEST_F(Bindings, APadsButtonsAreTheScreensKeys) {
    struct Case {
        Uint8 button;
        KeyCode key;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
          Case{SDL_CONTROLLER_BUTTON_A, KeyCode::Return}, Case{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
          Case{SDL_CONTROLLER_BUTTON_START, KeyCode::Pause}}) {
        SDL_ControllerButtonEvent e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.button = c.button;
        // Clears the press of the case before, so the check below sees only this button.
        state.BeginFrame();
        ApplyGamepadButton(state, e);
        EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(c.key)]) << int(c.button);
        e.type = SDL_CONTROLLERBUTTONUP;
        ApplyGamepadButton(state, e);
        // Checks keys and not keysDown: the release ends the hold, though the press happened
        // within this same frame.
        EXPECT_FALSE(state.keys[static_cast<std::size_t>(c.key)]) << int(c.button);
    }
}

}  // namespace
}  // namespace qw
