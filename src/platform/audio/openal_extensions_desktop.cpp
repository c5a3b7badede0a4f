/*
 * Backs the sound output's extra calls with OpenAL Soft's loopback, EFX and source-spatialise
 * extensions, looking up the loopback and filter functions by name at run time. OpenLoopbackDevice
 * must succeed before RenderLoopback, since it fills the function pointer the other calls, and the
 * channel count it reports goes on into LoopbackAttributes. The low-pass class looks up its own
 * functions once, in its constructor; without them Make returns 0, which Delete and Apply take as
 * no filter.
 */
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>
#include <string>

#include "platform/audio/low_pass.hpp"
#include "platform/audio/openal_extensions.hpp"

namespace qw::openal {

namespace {

template <typename F>
F AlProc(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

template <typename F>
F AlcProc(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// Null until OpenLoopbackDevice looks it up; RenderLoopback relies on that having happened.
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

}  // namespace

ALCdevice* OpenLoopbackDevice(int rate, int& channels) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("audio: OpenAL has no loopback device");
    const auto open = AlcProc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    const auto supported =
        AlcProc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    gRenderSamples = AlcProc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!open || !supported || !gRenderSamples) throw std::runtime_error("audio: loopback functions missing");
    ALCdevice* device = open(nullptr);
    if (!device) throw std::runtime_error("audio: cannot open a loopback device");
    // Mono is asked for first, so 2 means only that mono was refused; stereo still has to pass its
    // own test below.
    channels = supported(device, rate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) ? 1 : 2;
    if (channels == 2 && !supported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // The caller gets no handle on this path, so the device is closed before the throw.
        alcCloseDevice(device);
        throw std::runtime_error("audio: loopback device cannot mix float samples at " +
                                 std::to_string(rate));
    }
    return device;
}

std::vector<ALCint> LoopbackAttributes(int rate, int channels, int sources) {
    // No limiter: what tests read back must be the plain mix.
    return {ALC_FORMAT_CHANNELS_SOFT,
            channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
            ALC_FORMAT_TYPE_SOFT,
            ALC_FLOAT_SOFT,
            ALC_FREQUENCY,
            rate,
            ALC_MONO_SOURCES,
            sources,
            ALC_OUTPUT_LIMITER_SOFT,
            ALC_FALSE,
            0};
}

// The output needs room for frames times the opened channel count: 512 stereo frames fill 1024
// floats.
void RenderLoopback(ALCdevice* device, float* interleaved, int frames) {
    gRenderSamples(device, interleaved, frames);
}

void KeepUnspatialized(ALuint source) {
    if (alIsExtensionPresent("AL_SOFT_source_spatialize"))
        alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
}

void BufferMono(ALuint buffer, std::span<const float> samples, int rate) {
    std::vector<std::int16_t> pcm(samples.size());
    // Clamping comes before scaling, so 1.5 becomes 32767 instead of overflowing 16 bits, and -1
    // becomes -32767.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), rate);
}

float UnspatializedLevel() {
    return 1.0f;
}

struct LowPassFilters::Procs {
    LPALGENFILTERS gen = nullptr;
    LPALDELETEFILTERS remove = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    bool ok() const { return gen && remove && filteri && filterf; }
};

LowPassFilters::LowPassFilters(ALCdevice* device) : procs_(std::make_unique<Procs>()) {
    if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
    procs_->gen = AlProc<LPALGENFILTERS>("alGenFilters");
    procs_->remove = AlProc<LPALDELETEFILTERS>("alDeleteFilters");
    procs_->filteri = AlProc<LPALFILTERI>("alFilteri");
    procs_->filterf = AlProc<LPALFILTERF>("alFilterf");
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Procs to delete
// it.
LowPassFilters::~LowPassFilters() = default;

ALuint LowPassFilters::Make() {
    if (!procs_->ok()) return 0;
    ALuint filter = 0;
    procs_->gen(1, &filter);
    procs_->filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    if (alGetError() != AL_NO_ERROR) {
        // A filter that could not be made a low-pass is given back, and 0 tells the caller there
        // is none.
        procs_->remove(1, &filter);
        return 0;
    }
    return filter;
}

void LowPassFilters::Delete(ALuint filter) {
    if (filter && procs_->ok()) procs_->remove(1, &filter);
}

float LowPassFilters::Apply(ALuint source, ALuint filter, float cutoffHz) {
    if (!filter) return 1.0f;
    // At 2500 Hz the shelf ratio is 5000 / 2500 = 2, so gainHF is 1 / sqrt(17), about 0.24, while
    // gain stays near 0.995.
    const LowPassGains gains = LowPassFromCutoff(cutoffHz);
    procs_->filterf(filter, AL_LOWPASS_GAIN, gains.gain);
    procs_->filterf(filter, AL_LOWPASS_GAINHF, gains.gainHF);
    // The source copies the filter's settings when attached, so attach again after a change.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    return 1.0f;
}

}  // namespace qw::openal
