#pragma once
// Where on the screen the game is seen: a camera's viewport, which a wide or tall desktop window
// shrinks between black bars. Whatever is drawn over the game (the interface, an SDK's own screens)
// stays inside it and keeps its controls clear of a notch or a home bar.
#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"
#include "platform/system/screen.hpp"

namespace qw {

class Camera;

struct ViewArea {
    Rect whole;  // the viewport in screen pixels from the bottom left: what a backdrop dims
    Rect clear;  // the same less the screen's insets: where controls and words go

    // The viewport of that camera, or the whole screen without one (or with one switched off).
    static ViewArea Of(const Camera* camera, Vector2 screen);
    // The scene's main camera's, as the SDK screens use it.
    static ViewArea Main(Vector2 screen);
    static ViewArea Main();  // for the screen's current size

    // The part of an area (y up) clear of the screen's insets.
    static Rect ClearOf(const Rect& area, Vector2 screen, const SafeInsets& insets);
};

}  // namespace qw
