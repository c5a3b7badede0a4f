#pragma once
#include <algorithm>

#include "platform/core/math.hpp"

namespace qw {

// An axis-aligned rectangle by its corners, in canvas units or screen pixels (origin bottom left).
struct UiRect {
    Vector2 min;
    Vector2 max;
    constexpr bool operator==(const UiRect&) const = default;
    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A scale and offset per axis: canvas space to screen, or a child's space to its canvas.
struct UiMapping {
    Vector2 scale{1, 1};
    Vector2 offset;
    constexpr Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // Corners stay ordered under a mirroring (negative) scale.
    constexpr UiRect Apply(const UiRect& r) const {
        const Vector2 a = Apply(r.min), b = Apply(r.max);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // This mapping after scaling about a point of its own space.
    constexpr UiMapping ScaledAbout(Vector2 point, Vector2 by) const {
        return {{scale.x * by.x, scale.y * by.y},
                {offset.x + scale.x * point.x * (1 - by.x), offset.y + scale.y * point.y * (1 - by.y)}};
    }
};

}  // namespace qw
