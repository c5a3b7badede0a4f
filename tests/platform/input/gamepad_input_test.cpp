/*
 * Feeds hand-made SDL controller events to GamepadInput and checks the steering value that comes
 * out, with no real controller involved. Handle keeps the state of each pad under its id, and
 * Horizontal combines the pads into one number from -1 to 1. The dead-zone arithmetic is checked
 * separately through StickAxis, which the pad tests then use for an expected value.
 */
#include "platform/input/gamepad_input.hpp"

#include <gtest/gtest.h>

namespace qw {
namespace {

SDL_Event Axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event Button(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// The meaning of which depends on the type: for a removal it is the instance id that axis and
// button events carry, for an arrival it is a device index.
SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

TEST(Gamepad, StickReadsZeroInsideTheDeadZoneAndFullAtTheEnds) {
    struct Case {
        Sint16 raw;
        float expected;
    };
    // The travel beyond the 0.2 dead zone is stretched to the full range: 16384 is about 0.5, and
    // (0.5 - 0.2) / 0.8 gives 0.375. -32768 lies just beyond -32767 and must still read -1.
    const Case cases[] = {
        {0, 0},
        {6000, 0},  // about 0.18 of the travel: resting slack
        {-6553, 0},
        {16384, (16384.0f / 32767.0f - 0.2f) / 0.8f},
        {-16384, -(16384.0f / 32767.0f - 0.2f) / 0.8f},
        {32767, 1},
        {-32768, -1},
    };
    for (const Case& c : cases) EXPECT_NEAR(StickAxis(c.raw), c.expected, 1e-5) << c.raw;
    // Just past the dead zone the reading starts from 0, not from a jump.
    EXPECT_LT(StickAxis(6600), 0.01f);
}

TEST(Gamepad, StickAndDpadSteerAndTheDpadWins) {
    GamepadInput pads;
    EXPECT_EQ(pads.Horizontal(), 0);
    pads.Handle(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_FLOAT_EQ(pads.Horizontal(), 1);
    pads.Handle(Axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // up and down do not steer
    pads.Handle(Axis(3, SDL_CONTROLLER_AXIS_RIGHTX, -32768));
    EXPECT_FLOAT_EQ(pads.Horizontal(), 1);
    pads.Handle(Button(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    EXPECT_FLOAT_EQ(pads.Horizontal(), -1);
    pads.Handle(Button(3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));  // both: the stick again
    EXPECT_FLOAT_EQ(pads.Horizontal(), 1);
    pads.Handle(Button(3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    pads.Handle(Button(3, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    // 1000 is about 0.03 of the travel, inside the dead zone, so a stick that does not return
    // exactly to 0 still stops the steering.
    pads.Handle(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 1000));
    EXPECT_EQ(pads.Horizontal(), 0);
}

TEST(Gamepad, TheStrongestPadSteersAndAnUnpluggedPadStops) {
    GamepadInput pads;
    pads.Handle(Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    pads.Handle(Axis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    // Strength is compared without the sign: -1 from pad 2 beats about 0.375 from pad 1, and the
    // two are not added.
    EXPECT_FLOAT_EQ(pads.Horizontal(), -1);
    pads.Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 2));
    EXPECT_NEAR(pads.Horizontal(), StickAxis(16384), 1e-6);
    pads.Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 1));
    EXPECT_EQ(pads.Horizontal(), 0);
    // Without the controller subsystem an arriving pad is not opened, and nothing breaks.
    pads.Handle(Device(SDL_CONTROLLERDEVICEADDED, 0));
    EXPECT_EQ(pads.openCount(), 0);
}

}  // namespace
}  // namespace qw
