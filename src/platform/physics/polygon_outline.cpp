/*
 * Measures the area an outline spans and carries outlines between JSON and PolygonOutline. The
 * check has to pass before assign runs, because assign indexes and converts each point without
 * testing it.
 */
#include "platform/physics/polygon_outline.hpp"

#include <algorithm>
#include <cmath>

namespace qw {

float LargestTriangleArea2(const Vector2* p, std::size_t n) {
    float widest = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                // The cross product of two edges from p[i] is twice the signed triangle area, and
                // fabs makes the winding irrelevant: (0,0), (2,0), (0,1) give |2*1 - 0*0| = 2.
                const Vector2 a = p[j] - p[i], b = p[k] - p[i];
                widest = std::max(widest, std::fabs(a.x * b.y - a.y * b.x));
            }
    return widest;
}

std::optional<std::string> FieldTraits<PolygonOutline>::check(const json& j, const LoadContext&) {
    const std::string expected = "expected 3 to 8 [x, y] points that enclose an area";
    // The upper limit also keeps the writes below inside the eight slots of pts.
    if (!j.is_array() || j.size() < 3 || j.size() > PolygonOutline::kMaxPoints) return expected;
    Vector2 pts[PolygonOutline::kMaxPoints];
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& p = j[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return "point " + std::to_string(i) + ": expected [x, y]";
        pts[i] = {p[0].get<float>(), p[1].get<float>()};
    }
    // Enough points can still coincide or lie on one line, which leaves no area.
    if (LargestTriangleArea2(pts, j.size()) < 1e-6f) return expected;
    return std::nullopt;
}

void FieldTraits<PolygonOutline>::assign(PolygonOutline& v, const json& j, const LoadContext&) {
    v.points.clear();
    v.points.reserve(j.size());
    for (const auto& p : j) v.points.push_back({p[0].get<float>(), p[1].get<float>()});
}

json FieldTraits<PolygonOutline>::dump(const PolygonOutline& v) {
    json a = json::array();
    for (const Vector2 p : v.points) a.push_back(json::array({p.x, p.y}));
    return a;
}

}  // namespace qw
