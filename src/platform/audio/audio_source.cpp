/*
 * Forwards playback calls to the current audio system, which alone hands out and takes back the
 * voice a source holds. Starting needs an enabled source; stopping does not, so disabling and
 * destroying can both end the sound.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/component_registration.hpp"

namespace qw {

// voice_ is left out on purpose: with a shared handle, stopping the copy would silence the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (AudioSystem* audio = AudioSystem::current()) audio->Play(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::current()) audio->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipAsset& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (AudioSystem* audio = AudioSystem::current()) audio->PlayOneShot(*this, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::current();
    return audio && audio->IsPlaying(*this);
}

// A source without a clip is skipped here, so it takes no voice from the pool.
void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace qw

QW_COMPONENT(qw::AudioSource) {
    type.QW_FIELD(clip)
        .QW_FIELD(volume)
        .QW_FIELD(pitch)
        .QW_FIELD(loop)
        .QW_FIELD(playOnAwake)
        .QW_METHOD(Play)
        .QW_METHOD(Stop);
}
