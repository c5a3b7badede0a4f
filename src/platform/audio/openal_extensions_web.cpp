#include <stdexcept>

#include "platform/audio/low_pass.hpp"
#include "platform/audio/openal_extensions.hpp"

namespace qw::openal {

ALCdevice* OpenLoopbackDevice(int, int&) {
    throw std::runtime_error("audio: the browser's OpenAL has no loopback device");
}

std::vector<ALCint> LoopbackAttributes(int, int, int) {
    return {0};
}

void RenderLoopback(ALCdevice*, float*, int) {}

// Without this every mono source would get a panner node of its own at its first clip: Web Audio
// work in the frame, and a node in the graph for every sound, for nothing in a flat 2D game.
void KeepUnspatialized(ALuint source) {
    // AL_SOURCE_SPATIALIZE_SOFT: the browser's OpenAL has the extension but not the header.
    constexpr ALenum kSourceSpatialize = 0x1214;
    alSourcei(source, kSourceSpatialize, AL_FALSE);
}

void BufferMono(ALuint buffer, std::span<const float> samples, int rate) {
    // AL_FORMAT_MONO_FLOAT32 of AL_EXT_float32, which the browser's OpenAL has without the header.
    constexpr ALenum kMonoFloat32 = 0x10010;
    alBufferData(buffer, kMonoFloat32, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)),
                 rate);
}

float UnspatializedLevel() {
    return 0.70710678f;
}

struct LowPassFilters::Procs {};

LowPassFilters::LowPassFilters(ALCdevice*) {}
LowPassFilters::~LowPassFilters() = default;

ALuint LowPassFilters::Make() {
    return 0;
}

void LowPassFilters::Delete(ALuint) {}

// No filter objects: the cutoff fades the whole signal as the desktop filter's overall gain does,
// with the high band's share of the loss taken from the whole as well.
float LowPassFilters::Apply(ALuint, ALuint, float cutoffHz) {
    const LowPassGains gains = LowPassFromCutoff(cutoffHz);
    return gains.gain * (0.5f + 0.5f * gains.gainHF);
}

}  // namespace qw::openal
