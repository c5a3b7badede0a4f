#pragma once
// Turns sound definitions into samples. Everything here is deterministic: the same
// definition and seed give the same samples, so a clip sounds the same on every launch.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/synth_defs.hpp"

namespace qw {

// A layer's start and end pitch: for a played note (noteHz > 0) scaled from the note, else its own.
struct PitchSweep {
    float from = 0.0f;
    float to = 0.0f;
};
PitchSweep LayerPitch(const LayerDef& layer, float noteHz);

// Seconds from the layer's note-on to the end of its release, for a note held `held` seconds.
float LayerTail(const LayerDef& layer, float held);
// How long a sound layer is held: its attack, decay and hold.
float SoundLayerHeld(const LayerDef& layer);

// Adds one note of a layer into out (out[0] is the note-on), scaled by gain. Writes no further
// than out's end.
void RenderLayer(const LayerDef& layer, PitchSweep pitch, float held, float gain, std::uint32_t seed,
                 std::span<float> out);

std::vector<float> RenderSound(const SoundDef& sound, std::uint32_t seed);

// Scales so the largest magnitude is `peak`; silence stays silence.
void NormalizePeak(std::span<float> samples, float peak);

// A stable seed from a clip name, so noise differs between clips but not between runs.
std::uint32_t SeedFromName(std::string_view name);

}  // namespace qw
