#include "replay/ghost_track.hpp"

#include <cmath>
#include <limits>

#include "replay/byte_io.hpp"

namespace qw::replay {

namespace {

std::int32_t Steps(float units) {
    const float steps = std::round(units / GhostTrack::kUnitsPerStep);
    // A bunny far out of the world (or NaN) is kept at the edge instead of overflowing.
    if (!(steps > -1e9f)) return -1000000000;
    if (steps > 1e9f) return 1000000000;
    return static_cast<std::int32_t>(steps);
}

std::uint64_t Zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t Unzigzag(std::uint64_t z) {
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

}  // namespace

void GhostTrack::Reset() {
    points_.clear();
}

void GhostTrack::AddFrame(std::uint64_t frame, Vector2 at) {
    if (frame == 0 || (frame - 1) % kFramesPerPoint != 0) return;
    points_.push_back({Steps(at.x), Steps(at.y)});
}

std::vector<std::uint8_t> GhostTrack::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(points_.size() * 2 + 8);
    ByteWriter w(out);
    w.Varint(points_.size());
    Point last;
    for (const Point& p : points_) {
        w.Varint(Zigzag(static_cast<std::int64_t>(p.x) - last.x));
        w.Varint(Zigzag(static_cast<std::int64_t>(p.y) - last.y));
        last = p;
    }
    return out;
}

GhostTrack GhostTrack::Decode(std::span<const std::uint8_t> bytes, std::uint64_t frames) {
    GhostTrack track;
    if (bytes.empty()) return track;
    ByteReader r(bytes);
    const std::uint64_t most = (frames + kFramesPerPoint - 1) / kFramesPerPoint;
    const std::size_t n = r.Count(most, "track points");
    // Two bytes at least for each point: a count larger than the bytes is a damaged file.
    if (n > r.left() / 2) throw RunFileError("track: cut short");
    track.points_.reserve(n);
    std::int64_t x = 0, y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        x += Unzigzag(r.Varint("track point"));
        y += Unzigzag(r.Varint("track point"));
        if (x < -1000000000 || x > 1000000000 || y < -1000000000 || y > 1000000000)
            throw RunFileError("track point: out of the world");
        track.points_.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
    if (r.left() != 0) throw RunFileError("track: bytes after its end");
    return track;
}

std::optional<Vector2> GhostTrack::At(double frame) const {
    if (points_.empty() || frame < 1) return std::nullopt;
    const double k = (frame - 1) / kFramesPerPoint;
    if (k > static_cast<double>(points_.size() - 1) + 0.5) return std::nullopt;
    const auto i = static_cast<std::size_t>(k);
    const Point& a = points_[std::min(i, points_.size() - 1)];
    const Point& b = points_[std::min(i + 1, points_.size() - 1)];
    const auto t = static_cast<float>(k - static_cast<double>(i));
    const float x = (static_cast<float>(a.x) + (static_cast<float>(b.x - a.x)) * t) * kUnitsPerStep;
    const float y = (static_cast<float>(a.y) + (static_cast<float>(b.y - a.y)) * t) * kUnitsPerStep;
    return Vector2{x, y};
}

}  // namespace qw::replay
