#pragma once
#include "platform/system/screen.hpp"

namespace qw {

// Pixel size of the frame being drawn: the render system keeps the screen facade at the size of
// its window or off-screen surface. Kept for code written against this name.
struct Display {
    static int width() { return Screen::width(); }
    static int height() { return Screen::height(); }
    static void Set(int width, int height) { Screen::SetSize(width, height); }
};

}  // namespace qw
