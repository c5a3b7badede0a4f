// The ghost's track: a hop drawn from a point every other frame stays on the bunny's arc, every
// step between points reads back as written, and the ends carry on as the track was heading.
#include "replay/ghost_track.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "replay/run_file_error.hpp"

namespace qw::replay {
namespace {

// A bunny hopping every 36 frames under gravity, drifting right.
Vector2 Hop(std::uint64_t frame) {
    const double t = static_cast<double>(frame % 36) / 30.0;
    return {static_cast<float>(frame) * 0.05f, static_cast<float>(40 * t - 66.7 * t * t)};
}

TEST(GhostTrack, AHopDrawnBetweenPointsStaysOnItsArc) {
    GhostTrack track;
    constexpr std::uint64_t kFrames = 360;
    for (std::uint64_t f = 1; f <= kFrames; ++f) track.AddFrame(f, Hop(f));
    const GhostTrack back = GhostTrack::Decode(track.Encode(), kFrames);
    EXPECT_EQ(back.points(), kFrames / GhostTrack::kFramesPerPoint);
    float worst = 0;
    for (std::uint64_t f = 1; f + GhostTrack::kFramesPerPoint < kFrames; ++f) {
        // The curve rounds the landing's corner off; the arcs between are followed closely.
        if (f % 36 < 8 || f % 36 > 28) continue;
        const std::optional<Vector2> at = back.At(static_cast<double>(f));
        ASSERT_TRUE(at) << f;
        worst = std::max({worst, std::abs(at->x - Hop(f).x), std::abs(at->y - Hop(f).y)});
    }
    EXPECT_LT(worst, 0.1f) << "a tenth of a unit: under two pixels on a phone";
    EXPECT_LT(track.Encode().size(), track.points() + 10 * 12)
        << "a byte a point, and a few for each landing";
}

TEST(GhostTrack, EveryStepReadsBackAsWritten) {
    // Steps around the four-bit edges, a jump across the world and back, and a standstill.
    const std::int32_t xs[] = {0, 7, 14, 6, -2, -10, -18, 1000000, -1000000, -1000000, -1000000, 3};
    GhostTrack track;
    std::uint64_t frame = 1;
    for (std::int32_t x : xs) {
        track.AddFrame(frame, {static_cast<float>(x) * GhostTrack::kUnitsPerStep,
                               -static_cast<float>(x) * GhostTrack::kUnitsPerStep});
        frame += GhostTrack::kFramesPerPoint;
    }
    const GhostTrack back = GhostTrack::Decode(track.Encode(), frame);
    frame = 1;
    for (std::int32_t x : xs) {
        SCOPED_TRACE(x);
        const auto at = back.At(static_cast<double>(frame));
        ASSERT_TRUE(at);
        EXPECT_FLOAT_EQ(at->x, static_cast<float>(x) * GhostTrack::kUnitsPerStep);
        EXPECT_FLOAT_EQ(at->y, -static_cast<float>(x) * GhostTrack::kUnitsPerStep);
        frame += GhostTrack::kFramesPerPoint;
    }
}

TEST(GhostTrack, SteadyMotionCarriesOnToTheEnds) {
    GhostTrack track;
    for (std::uint64_t f = 1; f <= 9; ++f)
        track.AddFrame(f, {static_cast<float>(f), 2.0f * static_cast<float>(f)});
    constexpr int kEvery = GhostTrack::kFramesPerPoint;
    ASSERT_EQ(track.points(), 8u / kEvery + 1);
    for (double f : {1.0, 2.5, 6.0, 8.0, 9.0, 9.0 + kEvery / 2.0}) {
        SCOPED_TRACE(f);
        const auto at = track.At(f);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->x, f, 1e-4);
        EXPECT_NEAR(at->y, 2 * f, 1e-4);
    }
    EXPECT_FALSE(track.At(0.5));
    EXPECT_FALSE(track.At(9.0 + kEvery)) << "past the run's end";
}

TEST(GhostTrack, ABrokenTrackIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t frames;
        const char* says;
    };
    const Case cases[] = {
        {"more points than the run has", {3, 0, 0, 0}, 4, "track points"},
        {"fewer bytes than points", {3, 0, 0}, 12, "cut short"},
        {"an escape without its number", {1, 0x08}, 4, "cut short"},
        {"a point out of the world", {2, 0x08, 0xfe, 0xff, 0xff, 0xff, 0x07, 0x00}, 8, "out of the world"},
        {"bytes after the last point", {1, 0, 0}, 4, "after its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)GhostTrack::Decode(c.bytes, c.frames);
            ADD_FAILURE() << "accepted";
        } catch (const RunFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qw::replay
