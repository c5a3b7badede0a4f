#pragma once
#include <algorithm>

#include "platform/core/math.hpp"
#include "platform/render/geometry.hpp"

namespace qw {

// A scale and an offset per axis: from an interface object's space to screen pixels.
struct UiMapping {
    Vector2 scale{1, 1};
    Vector2 offset;
    constexpr Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // Corners stay ordered under a mirroring (negative) scale.
    Rect Apply(const Rect& r) const {
        const Vector2 a = Apply(Vector2{r.x, r.y}), b = Apply(Vector2{r.xMax(), r.yMax()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // This mapping after scaling about a point of its own space.
    constexpr UiMapping ScaledAbout(Vector2 point, Vector2 by) const {
        return {{scale.x * by.x, scale.y * by.y},
                {offset.x + scale.x * point.x * (1 - by.x), offset.y + scale.y * point.y * (1 - by.y)}};
    }
};

}  // namespace qw
