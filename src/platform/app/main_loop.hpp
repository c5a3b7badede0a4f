#pragma once
// The frame loop of a windowed run. On the desktop it paces frames to the target frame rate and
// returns after the last one; in the browser each frame is an animation-frame callback and the
// call returns at once, so whatever the callbacks hold must own itself.
#include <functional>

namespace qw {

struct MainLoopFrame {
    double realSeconds = 0;  // since the previous frame (the first: one target frame)
    // Whether this frame's picture reaches the screen; false for the frames of a browser's
    // catch-up batch before its last.
    bool shown = true;
};

struct MainLoopOptions {
    // Browser only: exact frames as fast as the page allows, several per animation frame, for
    // runs that check a known number of frames. The desktop's headless mode has its own loop.
    bool asFastAsPossible = false;
};

// `frame` says whether another frame follows; `done` runs once after the last frame.
void RunMainLoop(const MainLoopOptions& options, std::function<bool(const MainLoopFrame&)> frame,
                 std::function<void()> done);

// True where one frame always advances the game by exactly one target frame (the browser), so
// that a run plays the same whatever the display's rate; false where it follows real time.
bool MainLoopUsesExactFrames();

}  // namespace qw
