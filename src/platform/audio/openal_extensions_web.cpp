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

void KeepUnspatialized(ALuint) {}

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
