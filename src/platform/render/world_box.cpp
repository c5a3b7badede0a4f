/*
 * Finds the upright box around a scaled and turned rectangle: its corners are set about the pivot
 * and rotated, and their extremes are moved to the transform's position. A 2 by 1 box turned 90
 * degrees comes out 1 by 2.
 */
#include "platform/render/world_box.hpp"

#include <algorithm>
#include <cmath>

namespace qw {

Rect WorldBox(const Transform& t, Vector2 size, Vector2 pivot) {
    const Vector3 p = t.position(), s = t.lossyScale();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const float a = t.eulerZ() * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
    // Mirroring moves the pivot's share to the other side.
    const float px = (s.x < 0 ? 1 - pivot.x : pivot.x) * w, py = (s.y < 0 ? 1 - pivot.y : pivot.y) * h;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The first corner sets the limits: starting from 0 would stretch the box to the origin when
    // the pivot lies outside it.
    bool first = true;
    for (float cx : {-px, w - px})
        for (float cy : {-py, h - py}) {
            const float x = cx * c - cy * sn, y = cx * sn + cy * c;
            x0 = first ? x : std::min(x0, x);
            x1 = first ? x : std::max(x1, x);
            y0 = first ? y : std::min(y0, y);
            y1 = first ? y : std::max(y1, y);
            first = false;
        }
    return {p.x + x0, p.y + y0, x1 - x0, y1 - y0};
}

}  // namespace qw
