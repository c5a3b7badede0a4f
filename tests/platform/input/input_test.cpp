/*
 * Checks how one steering value comes out of keyboard, gamepad and script, as a table of cases run
 * through the shared input state. The device further from 0 wins, a script replaces both, and the
 * result stays between -1 and 1.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace qw {
namespace {

TEST(InputAxis, HorizontalCombinesDevicesAndScripts) {
    struct Case {
        const char* name;
        float keyboard, gamepad;
        bool scripted;
        float script, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"all at rest", 0, 0, false, 0, 0},
        {"keyboard alone", -1, 0, false, 0, -1},
        {"gamepad alone", 0, 0.6f, false, 0, 0.6f},
        {"the stronger device wins", -1, 0.6f, false, 0, -1},
        {"a gentle key loses to a full stick", 0.3f, -1, false, 0, -1},
        {"a script overrides the devices", 1, 1, true, -0.25f, -0.25f},
        {"a script's 0 holds the bunny still", 1, 0, true, 0, 0},
        {"out of range is clamped", 0, 3, false, 0, 1},
        {"scripted out of range is clamped", 0, 0, true, -7, -1},
        {"not a number reads 0", 0, nan, true, nan, 0},
    };
    for (const Case& c : cases) {
        // The state is global, so each case starts from a fresh one; otherwise a scripted value
        // would carry over into the next case.
        Input::state() = InputState{};
        Steering& steering = Input::state().steering;
        steering.keys = c.keyboard;
        steering.stick = c.gamepad;
        // Left unset otherwise, because a script's 0 differs from having no script: it overrides a
        // held key.
        if (c.scripted) steering.scripted = c.script;
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.expected) << c.name;
        EXPECT_EQ(Input::GetAxis("Vertical"), 0) << c.name;
    }
    Input::state() = InputState{};
}

}  // namespace
}  // namespace qw
