#pragma once
// The sound output: OpenAL Soft on the default device, or a loopback device that mixes into
// memory (headless runs, tests, machines without sound). Voices are what an audio source
// component plays through; all of them, and the one-shots they fire, come from one pool of
// sources made at open, so steady play allocates nothing. What the calls start, stop and set
// reaches OpenAL at the next Pump or Render (once a frame, after the update: in the browser each
// OpenAL call is Web Audio work); whether a voice plays is answered from the calls made since and
// from what OpenAL said at that hand-off, so nothing waits on OpenAL in between.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace qw {

class ClipLibrary;

// A voice handle; stale handles (released voices) are ignored by every call.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no voice
    bool valid() const { return generation != 0; }
};

struct AudioDeviceOptions {
    bool loopback = false;   // mix into memory instead of opening the sound card
    int sampleRate = 44100;  // loopback mixing rate
    int sources = 48;        // pool shared by voices and one-shots
};

class AudioDevice {
  public:
    // Opens the default device, or a loopback device when asked or when none opens. OpenAL's
    // log is silenced unless ALSOFT_LOGLEVEL is set. Throws std::runtime_error if even the
    // loopback device cannot be made.
    static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const;
    const std::string& DeviceName() const;
    int SampleRate() const;

    // Master volume is the listener gain: it scales everything, already playing or not.
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Uploads every clip now rather than on first use.
    void Preload(const ClipLibrary& library);
    void Preload(const ClipRef& clip);

    // An invalid id when every source is taken by a voice.
    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId voice);

    void SetClip(VoiceId voice, const ClipRef& clip);  // stops the voice's own clip
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);  // playback rate; 2 = an octave up
    void SetLoop(VoiceId voice, bool loop);
    void SetLowPassCutoff(VoiceId voice, float hz);  // 22000 and above: unfiltered
    float Volume(VoiceId voice) const;
    float Pitch(VoiceId voice) const;
    float LowPassCutoff(VoiceId voice) const;

    void Play(VoiceId voice);  // from the start, also when already playing
    void Stop(VoiceId voice);  // also ends its one-shots
    bool IsPlaying(VoiceId voice) const;
    // Its own clip or any of its one-shots still sounds.
    bool IsSounding(VoiceId voice) const;
    double PlaybackPosition(VoiceId voice) const;  // seconds into the voice's clip

    // Plays a clip once over whatever the voice is doing, at the voice's pitch, filter and
    // volume times `volume`, on a spare source; with none spare the oldest one-shot makes way.
    void PlayOneShot(VoiceId voice, const ClipRef& clip, float volume = 1.0f);
    int ActiveOneShots() const;

    // Loopback only: mixes the next `frames` frames and returns them, mono; the span is valid
    // until the next call. Empty on a real device.
    std::span<const float> Render(int frames);
    // Hands the calls made since the last hand-off to OpenAL and reads back which sources still
    // sound; a loopback device is first advanced by `seconds`, discarding the mix, so sounds
    // finish on time in headless runs.
    void Pump(double seconds);

  private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qw
