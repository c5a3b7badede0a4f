#pragma once
#include "platform/audio/audio_device.hpp"
#include "platform/audio/clip_asset.hpp"
#include "platform/core/component.hpp"

namespace qw {

// Plays a clip on its object. The settings are plain fields: the audio system hands changes to
// the sound while it plays (a pitch that follows the speed, say). Without an audio system the
// calls do nothing.
class AudioSource : public Component {
  public:
    AudioClipAsset clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback rate: 2 is an octave up
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source is enabled

    AudioSource() = default;
    // A copy has the settings but not the sound of the original.
    AudioSource(const AudioSource& other);

    // From the start, also when already playing. A disabled source stays silent.
    void Play();
    // Also ends its one-shots.
    void Stop();
    // The clip once, over whatever the source plays, at `volume` times the source's volume.
    void PlayOneShot(const AudioClipAsset& oneShot, float volumeScale = 1.0f);
    // The source's own clip, not its one-shots.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    VoiceId voice_;  // held only while something sounds
};

}  // namespace qw
