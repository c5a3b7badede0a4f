#include "fuzz/fuzz_bounds.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFrames = static_cast<std::size_t>(fuzz::kMaxClipSeconds * kSynthRate) + 1;

std::vector<ClipDefinition> Clips(const std::string& text, const std::string& file) {
    return ParseClipDefinitions(text, file);
}

// The fuzz target renders each clip of its seeds; the run music alone took over ten seconds under the
// sanitizer build on a slow machine. Bounded, no clip renders past the limit, and one within it
// renders exactly as it is.
TEST(FuzzBounds, SeedClipsRenderWithinTheLimitAndShortOnesUnchanged) {
    std::size_t clips = 0, cut = 0;
    for (const auto& e : fs::directory_iterator(fs::path(paths::assets) / "audio")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const ClipDefinition& clip : Clips(text, e.path().string())) {
            SCOPED_TRACE(clip.name);
            const AudioClip bounded = Synthesize(fuzz::Bounded(clip));
            EXPECT_LE(bounded.samples.size(), kMaxFrames);
            ++clips;
            if (std::holds_alternative<MusicDef>(clip.def)) {
                ++cut;
                continue;  // ours all run longer
            }
            const AudioClip whole = Synthesize(clip);
            if (whole.samples.size() <= kMaxFrames) {
                EXPECT_EQ(bounded.samples, whole.samples);
            }
        }
    }
    EXPECT_GT(clips, 10u);
    EXPECT_GE(cut, 1u);
}

// A tune as long and as dense as the parser lets it be.
TEST(FuzzBounds, TheLongestDensestTuneIsCutToTheLimit) {
    std::string notes;
    for (int i = 0; i < 2000; ++i) notes += "C4 ";
    const std::string tune =
        R"({"music": {"long": {"tempo": 20, "length": 4096, "instruments": {"pad": {"layers": [)"
        R"({"wave": "saw", "partials": [[2, 1], [3, 1], [4, 1], [5, 1], [6, 1], [7, 1], [8, 1]],)"
        R"( "envelope": {"attack": 10, "decay": 10, "release": 10}}]}},)"
        R"( "tracks": [{"instrument": "pad", "step": 64, "notes": ")" +
        notes + R"("}, {"instrument": "pad", "step": 0.015625, "notes": ")" + notes + R"("}]}}})";
    const auto clips = Clips(tune, "long.json");
    ASSERT_EQ(clips.size(), 1u);
    const ClipDefinition bounded = fuzz::Bounded(clips[0]);
    const auto& music = std::get<MusicDef>(bounded.def);
    std::size_t kept = 0;
    for (const TrackDef& track : music.tracks) kept += track.notes.size();
    EXPECT_LT(kept, 4000u);
    EXPECT_LE(Synthesize(bounded).samples.size(), kMaxFrames);
}

}  // namespace
}  // namespace qw::test
