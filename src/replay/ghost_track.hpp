#pragma once
// Where the run's bunny was, for drawing it as a ghost in a later run: one point every other
// frame, in 1/8 world units, drawn along a smooth curve through them.
//
// Layout: v points, then a byte for each point: its x in the low four bits and its y in the high
// four, each the point's distance from where the two points before it were heading (the first
// from (0, 0), the second from the first), -7 to 7; -8 means a v zigzag of the full distance
// follows (the x's before the y's). Point k is the bunny at the end of frame 2k + 1 of the run
// (frames counted from 1).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.hpp"

namespace qw::replay {

class GhostTrack {
  public:
    static constexpr int kFramesPerPoint = 2;
    static constexpr float kUnitsPerStep = 1.0f / 8.0f;

    // Recording: the bunny at the end of every frame; keeps every other one.
    void Reset();
    void Reserve(std::size_t points) { points_.reserve(points); }
    void AddFrame(std::uint64_t frame, Vector2 at);
    std::vector<std::uint8_t> Encode() const;
    std::size_t points() const { return points_.size(); }

    // Throws RunFileError for a track that does not fit a run of that many frames.
    static GhostTrack Decode(std::span<const std::uint8_t> bytes, std::uint64_t frames);

    bool empty() const { return points_.empty(); }
    // Where the bunny was at the end of that frame of its run, between the kept points; none
    // past the run's end.
    std::optional<Vector2> At(double frame) const;

  private:
    struct Point {
        std::int32_t x = 0, y = 0;  // in steps
    };
    std::vector<Point> points_;
};

}  // namespace qw::replay
