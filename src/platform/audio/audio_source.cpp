#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/core/registry.hpp"

namespace qw {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Register() {
    Registry::Type<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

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
