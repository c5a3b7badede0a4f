#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/core/math.hpp"

namespace qw {

// The points of a polygon collider in units, relative to its object. Box2D takes at most eight
// and needs some area between them.
struct PolygonOutline {
    static constexpr std::size_t kMaxPoints = 8;
    std::vector<Vector2> points;
    bool operator==(const PolygonOutline&) const = default;
};

// Twice the largest triangle area among the points (units squared); 0 when they are all on a line.
float LargestTriangleArea2(const Vector2* points, std::size_t count);

template <>
struct FieldTraits<PolygonOutline> : NoRefs<PolygonOutline> {
    static const char* name() { return "PolygonOutline"; }
    static std::optional<std::string> check(const json& j, const LoadContext&);
    static void assign(PolygonOutline& v, const json& j, const LoadContext&);
    static json dump(const PolygonOutline& v);
};

}  // namespace qw
