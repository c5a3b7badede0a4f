/*
 * Packs a run's positions into about a byte a point and turns them back into a smooth path.
 * AddFrame rounds positions to whole steps. Encode and Decode both guess each point with Predict
 * from the two before it and store only the miss, so they have to use the same guess on the same
 * integers. At then reads the points, recorded or decoded, as a curve.
 */
#include "replay/ghost_track.hpp"

#include <algorithm>
#include <cmath>

#include "replay/byte_io.hpp"

namespace qw::replay {

namespace {

constexpr std::int64_t kWorldEdge = 1000000000;  // in steps
constexpr int kEscape = -8;

// Rounds to the nearest step: 1.3 units is 10.4 steps, kept as 10, which reads back as 1.25.
std::int32_t Steps(float units) {
    const float steps = std::round(units / GhostTrack::kUnitsPerStep);
    // A bunny far out of the world (or NaN) is kept at the edge instead of overflowing.
    if (!(steps > -1e9f)) return -static_cast<std::int32_t>(kWorldEdge);
    if (steps > 1e9f) return static_cast<std::int32_t>(kWorldEdge);
    // At most 1e9 either way by now, so the cast fits 32 bits.
    return static_cast<std::int32_t>(steps);
}

// Folds the sign into the lowest bit so that small distances of either sign stay short as varints:
// 0, -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t Zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t Unzigzag(std::uint64_t z) {
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

// Where point i was heading from the two before it: steady motion costs nothing but its byte.
struct Heading {
    std::int64_t x = 0, y = 0;
};
template <typename At>
Heading Predict(std::size_t i, At at) {
    if (i == 0) return {};
    const auto [x1, y1] = at(i - 1);
    if (i == 1) return {x1, y1};
    const auto [x0, y0] = at(i - 2);
    // The last step taken once more: x of 10 then 14 predicts 18. With points at the world's edges
    // this reaches 3e9, hence the 64-bit type.
    return {2 * x1 - x0, 2 * y1 - y0};
}

int Nibble(std::int64_t d) {
    // -8 is the mark for a full distance, so a real distance of -8 has to take the long form too.
    return d >= -7 && d <= 7 ? static_cast<int>(d) : kEscape;
}
// Restores the sign of four bits: -3 is written as 13 and comes back as 13 - 16.
std::int64_t FromNibble(int bits) {
    return bits >= 8 ? bits - 16 : bits;
}

}  // namespace

void GhostTrack::Reset() {
    points_.clear();
}

void GhostTrack::AddFrame(std::uint64_t frame, Vector2 at) {
    // Keeps frames 1, 3, 5 and so on; frame 0 is turned away before the unsigned subtraction could
    // wrap. A point's index stands for its frame, so frames must come in order without gaps.
    if (frame == 0 || (frame - 1) % kFramesPerPoint != 0) return;
    points_.push_back({Steps(at.x), Steps(at.y)});
}

std::vector<std::uint8_t> GhostTrack::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(points_.size() + 16);
    ByteWriter w(out);
    w.Varint(points_.size());
    const auto at = [this](std::size_t i) {
        return std::pair<std::int64_t, std::int64_t>(points_[i].x, points_[i].y);
    };
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Heading h = Predict(i, at);
        const std::int64_t dx = points_[i].x - h.x, dy = points_[i].y - h.y;
        const int nx = Nibble(dx), ny = Nibble(dy);
        w.U8(static_cast<std::uint8_t>((nx & 15) | ((ny & 15) << 4)));
        if (nx == kEscape) w.Varint(Zigzag(dx));
        if (ny == kEscape) w.Varint(Zigzag(dy));
    }
    return out;
}

GhostTrack GhostTrack::Decode(std::span<const std::uint8_t> bytes, std::uint64_t frames) {
    GhostTrack track;
    if (bytes.empty()) return track;
    ByteReader r(bytes);
    // Half the frames, rounded up: 5 frames hold points for 1, 3 and 5, so at most 3.
    const std::uint64_t most = (frames + kFramesPerPoint - 1) / kFramesPerPoint;
    const std::size_t n = r.Count(most, "track points");
    // A byte at least for each point: a count larger than the bytes is a damaged file.
    if (n > r.left()) throw RunFileError("track: cut short");
    track.points_.reserve(n);
    // Predict asks only for points before i, which are already decoded.
    const auto at = [&track](std::size_t i) {
        return std::pair<std::int64_t, std::int64_t>(track.points_[i].x, track.points_[i].y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Heading h = Predict(i, at);
        const std::uint8_t b = r.U8("track point");
        std::int64_t dx = FromNibble(b & 15), dy = FromNibble(b >> 4);
        // The largest true distance is 4e9 steps, from a guess of 3e9 to the opposite edge. Its
        // zigzag of 8e9 is below 2^34.
        if (dx == kEscape) dx = Unzigzag(r.Count(std::uint64_t{1} << 34, "track point"));
        if (dy == kEscape) dy = Unzigzag(r.Count(std::uint64_t{1} << 34, "track point"));
        const std::int64_t x = h.x + dx, y = h.y + dy;
        if (x < -kWorldEdge || x > kWorldEdge || y < -kWorldEdge || y > kWorldEdge)
            throw RunFileError("track point: out of the world");
        track.points_.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    if (r.left() != 0) throw RunFileError("track: bytes after its end");
    return track;
}

std::optional<Vector2> GhostTrack::At(double frame) const {
    if (points_.empty() || frame < 1) return std::nullopt;
    const double k = (frame - 1) / kFramesPerPoint;
    const std::size_t last = points_.size() - 1;
    // Half a point is one frame: a run of 4 frames has its last point at frame 3, and frame 4
    // still gets a place.
    if (k > static_cast<double>(last) + 0.5) return std::nullopt;
    const auto i = std::min(static_cast<std::size_t>(k), last);
    const auto t = static_cast<float>(std::min(k - static_cast<double>(i), 1.0));
    // A Catmull-Rom curve through the points: a hop's arc comes out round, not as a polygon. Past
    // either end the track goes on as it was heading.
    const auto point = [this](std::size_t j) {
        return Vector2{static_cast<float>(points_[j].x), static_cast<float>(points_[j].y)};
    };
    const Vector2 p1 = point(i);
    // Worked out before p0 and p3, which lean on it at the ends. With a single point all four are
    // equal and the ghost stands still.
    const Vector2 p2 = i < last ? point(i + 1) : (i > 0 ? p1 * 2.0f - point(i - 1) : p1);
    const Vector2 p0 = i > 0 ? point(i - 1) : p1 * 2.0f - p2;
    const Vector2 p3 = i + 2 <= last ? point(i + 2) : p2 * 2.0f - p1;
    const auto curve = [t](float a, float b, float c, float d) {
        // Gives b at t = 0 and c at t = 1, so the curve passes through the kept points themselves.
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                       (3 * b - a - 3 * c + d) * t * t * t);
    };
    const float x = curve(p0.x, p1.x, p2.x, p3.x);
    const float y = curve(p0.y, p1.y, p2.y, p3.y);
    return Vector2{x * kUnitsPerStep, y * kUnitsPerStep};
}

}  // namespace qw::replay
