/*
 * Gives cameras and drawing code a rectangle, stored as its lowest corner plus a size, and a ray,
 * and lets rectangles be read from and written to JSON as four numbers.
 */
#pragma once
// Plain rectangles and rays for cameras, renderers and layout.
#include <optional>
#include <string>

#include "platform/core/field_traits.hpp"
#include "platform/core/math.hpp"

namespace qw {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Edges count as inside, so rectangles that only touch overlap: x from 0 to 1 meets x from 1
    // to 2.
    bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    // Distance is measured in lengths of direction, which isn't normalized here.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// [x, y, width, height]
template <>
struct FieldTraits<Rect> : NoRefs<Rect> {
    static const char* name() { return "Rect"; }
    static std::optional<std::string> check(const json& j, const LoadContext&) {
        return CheckNumbers(j, 4, 4);
    }
    static void assign(Rect& v, const json& j, const LoadContext&) {
        // Indexes four elements unchecked, so check must have accepted the array first.
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    static json dump(Rect v) { return json::array({v.x, v.y, v.width, v.height}); }
};

}  // namespace qw
