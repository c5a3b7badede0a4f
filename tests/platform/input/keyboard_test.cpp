/*
 * Checks how SDL key events turn into the game's key codes, steering axis and per-frame key flags.
 * The events are built by hand and handed straight to the code under test, so no SDL queue or
 * window is involved. KeyFromSdl is tried alone against a table; ApplyKeyEvent then works on a
 * local InputState whose fields are read back. Where frames matter, BeginFrame comes before the
 * events of that frame.
 */
#include "platform/input/keyboard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qw {
namespace {

// The zeroed struct leaves the other fields, such as the modifiers, at 0, and repeat defaults to
// 0, which is a fresh press rather than one the system repeats.
SDL_KeyboardEvent Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                      Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.keysym.sym = sym;
    e.keysym.scancode = scancode;
    e.repeat = repeat;
    return e;
}

TEST(Keyboard, KeysTheGameKnows) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        // nullopt means the key has no code in the game; the comparison below needs that to differ
        // from every real KeyCode.
        std::optional<KeyCode> expected;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},  // the phone's back key
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_d, SDL_SCANCODE_D, KeyCode::D},
        // By position: on an AZERTY board the key labelled Q sits where A is.
        {SDLK_q, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_a, SDL_SCANCODE_Q, std::nullopt},
        {SDLK_F11, SDL_SCANCODE_F11, KeyCode::F11},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDLK_z, SDL_SCANCODE_Z, std::nullopt},
    };
    for (const Case& c : cases) {
        SDL_Keysym k{};
        k.sym = c.sym;
        k.scancode = c.scancode;
        // The symbol serves as the label of a failure, so the two AZERTY rows print the key's
        // legend, not its position.
        EXPECT_EQ(KeyFromSdl(k), c.expected) << SDL_GetKeyName(c.sym);
    }
}

TEST(Keyboard, HeldSteeringKeysMakeTheAxis) {
    struct Case {
        const char* name;
        std::vector<SDL_KeyboardEvent> events;
        float axis;
    };
    const Case cases[] = {
        {"nothing held", {}, 0},
        {"left arrow", {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT)}, -1},
        {"D", {Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D)}, 1},
        {"A and right arrow cancel",
         {Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), Key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT)},
         0},
        {"A and left arrow are one left",
         {Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT)},
         -1},
        {"right released, left still held",
         {Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT), Key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT),
          Key(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT)},
         -1},
        {"up arrow does not steer", {Key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP)}, 0},
    };
    for (const Case& c : cases) {
        // A new state for each case, or keys still held from the case before would pull on the
        // axis.
        InputState state;
        for (const SDL_KeyboardEvent& e : c.events) ApplyKeyEvent(state, e);
        // The expected values are whole numbers, so exact comparison holds. Two left keys must
        // give -1, not -2, and one left with one right gives 0.
        EXPECT_EQ(state.steering.keys, c.axis) << c.name;
    }
}

TEST(Keyboard, EscapeGoesDownOnceAndBackKeyIsTheSameKey) {
    InputState state;
    state.BeginFrame();
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    EXPECT_TRUE(state.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
    // A new frame drops the down flag but keeps the key held, which the two checks after the
    // repeat tell apart.
    state.BeginFrame();
    // The system repeats a held key; it went down only once.
    ApplyKeyEvent(state, Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 1));
    EXPECT_FALSE(state.keysDown[static_cast<std::size_t>(KeyCode::Escape)]);
    EXPECT_TRUE(state.keys[static_cast<std::size_t>(KeyCode::Escape)]);
    state.BeginFrame();
    // Pressed as the back key, released as Escape: both map to one KeyCode, so this release must
    // end that hold.
    ApplyKeyEvent(state, Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(state.keysUp[static_cast<std::size_t>(KeyCode::Escape)]);
    EXPECT_FALSE(state.keys[static_cast<std::size_t>(KeyCode::Escape)]);
}

}  // namespace
}  // namespace qw
