#pragma once
// What the sound output needs beyond core OpenAL, with one source for each side. OpenAL Soft on
// the desktop brings a loopback device and EFX low-pass filters. The browser's OpenAL has
// neither: there a low-pass is done in software as the fade of the signal it would cause, folded
// into the source's gain, and asking for a loopback device fails.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <span>
#include <vector>

namespace qw::openal {

// A loopback device mixing float samples at `rate`, mono if it can (else stereo, in `channels`).
// Throws std::runtime_error when there is none.
ALCdevice* OpenLoopbackDevice(int rate, int& channels);
// Context attributes for that device: its format, `sources` mono sources, no limiter.
std::vector<ALCint> LoopbackAttributes(int rate, int channels, int sources);
void RenderLoopback(ALCdevice* device, float* interleaved, int frames);

// Fills a buffer with mono samples in [-1, 1]: 16-bit on the desktop, half the memory of floats
// and more than a game's sounds need; as floats in the browser, whose Web Audio keeps floats
// whatever it is given, so that a conversion each way would only cost the start.
void BufferMono(ALuint buffer, std::span<const float> samples, int rate);

// A flat 2D game: sources are not panned by the listener.
void KeepUnspatialized(ALuint source);
// The share of the listener gain that keeps an unspatialised source as loud as before: the browser's
// sources used to go through a centred panner, which halves the power of each channel.
float UnspatializedLevel();

// Low-pass filters, one per source.
class LowPassFilters {
  public:
    explicit LowPassFilters(ALCdevice* device);
    ~LowPassFilters();
    LowPassFilters(const LowPassFilters&) = delete;
    LowPassFilters& operator=(const LowPassFilters&) = delete;

    ALuint Make();  // 0: none (the software path needs none either)
    void Delete(ALuint filter);
    // Sets the source's low-pass; returns the factor its gain must carry on top of its volume.
    float Apply(ALuint source, ALuint filter, float cutoffHz);

  private:
    struct Procs;
    std::unique_ptr<Procs> procs_;
};

}  // namespace qw::openal
