#pragma once
// Renders a tune from its note lists. A looping tune comes out exactly one loop long, with the
// notes that ring past the end folded back over its start, so it repeats without a seam.
#include <cstdint>
#include <vector>

#include "platform/audio/synth_defs.hpp"

namespace qw {

// The tune's length in beats: its declared length, else where the longest track ends.
float MusicLengthBeats(const MusicDef& music);

std::vector<float> RenderMusic(const MusicDef& music, std::uint32_t seed);

}  // namespace qw
