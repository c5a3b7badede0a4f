/*
 * Keeps a width and height, 540 by 960 at first; Set turns values below 1 into 1.
 */
#include "platform/render/display.hpp"

namespace qw {

namespace {
int g_width = 540;
int g_height = 960;
}  // namespace

int Display::width() {
    return g_width;
}
int Display::height() {
    return g_height;
}
void Display::Set(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

}  // namespace qw
