#pragma once

namespace qw {

// Pixel size of the surface frames are drawn to. The render system keeps it current; before any
// window exists it reads as the default portrait 540 x 960.
struct Display {
    static int width();
    static int height();
    static void Set(int width, int height);
};

}  // namespace qw
