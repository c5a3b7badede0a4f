/*
 * Scales a fixed portrait frame to an area by the tighter of its two ratios, centres it, and maps
 * every part from frame units to screen pixels.
 */
#include "platform/sdk/services_panel_layout.hpp"

#include <algorithm>

namespace qw {

namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

}  // namespace

// Counts down from the list's top edge: at scale 1 that is 1530, so row 0 starts at y 1422 and row
// 1 at 1302.
Rect ServicesPanelLayout::Row(int index) const {
    const float top = list.yMax() - static_cast<float>(index) * (rowHeight + rowGap);
    return {list.x, top - rowHeight, list.width, rowHeight};
}

ServicesPanelLayout LayOutServicesPanel(float screenWidth, float screenHeight) {
    return LayOutServicesPanel(Rect{0, 0, screenWidth, screenHeight});
}

ServicesPanelLayout LayOutServicesPanel(const Rect& area) {
    ServicesPanelLayout l;
    // An area of 1920 x 1080 gives 0.5625; the floor keeps sizes above zero when the area is
    // empty.
    l.scale = std::max(0.05f, std::min(area.width / kReferenceWidth, area.height / kReferenceHeight));
    const float s = l.scale;
    const float ox = area.x + (area.width - kReferenceWidth * s) * 0.5f;
    const float oy = area.y + (area.height - kReferenceHeight * s) * 0.5f;
    auto at = [&](float x, float y, float w, float h) { return Rect{ox + x * s, oy + y * s, w * s, h * s}; };

    l.panel = at(60, 120, 960, 1680);
    l.header = at(60, 1560, 960, 240);
    l.close = at(870, 1630, 120, 120);
    l.list = at(100, 330, 880, 1200);
    l.previous = at(100, 160, 260, 130);
    l.next = at(720, 160, 260, 130);
    l.pageLabel = {ox + 540 * s, oy + 225 * s};
    l.rowHeight = 108 * s;
    l.rowGap = 12 * s;
    l.rowsPerPage = 10;
    return l;
}

}  // namespace qw
