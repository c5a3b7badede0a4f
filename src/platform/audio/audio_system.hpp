#pragma once
// The sound of the running game: owns the device and the clips, lends voices to audio sources
// while they sound, and each frame hands their changed settings (volume, pitch, loop, low-pass,
// a new clip) and the master volume to the device. Sources of objects that went inactive or
// were destroyed fall silent. Without a sound card, and whenever asked, it mixes into memory and
// discards the samples. Steady play allocates nothing: voices, their list and the clips' device
// buffers are all made up front.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/clip_asset.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/ref.hpp"
#include "platform/engine/engine_system.hpp"

namespace qw {

class AudioSource;

struct AudioSystemOptions {
    bool loopback = false;  // headless: never open the sound card
    int sampleRate = 44100;
    int sources = 64;  // voices and one-shots together
    // Where rendered clips are kept between launches; empty: synthesise every launch.
    std::filesystem::path clipCache{};
};

class AudioSystem : public EngineSystem {
  public:
    // Every clip of the engine's audio folder (none without one); a broken definition is a
    // ConfigError, thrown here. The clips are synthesised on another thread while the rest of
    // the game starts (the first scene is built meanwhile); the first call that needs a clip's
    // samples waits for them, so what plays, and when, is as if they had been ready at once.
    explicit AudioSystem(Engine& engine, AudioSystemOptions options = {});
    AudioSystem(Engine& engine, ClipLibrary clips, AudioSystemOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's, or null.
    static AudioSystem* current();

    AudioDevice& device() { return *device_; }
    const ClipLibrary& clips() const;
    // The clip of that name, or null.
    const ClipRef& Find(const AudioClipAsset& clip) const;
    // Whether the clips are in: synthesised and handed to the device.
    bool clipsReady() const { return !rendering_.valid(); }
    int voicesInUse() const { return static_cast<int>(voices_.size()); }

    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClipAsset& clip, float volumeScale);
    bool IsPlaying(const AudioSource& source) const;

    // Hands every change to the device and takes back the voices that fell silent.
    void Sync();
    // Sync, then lets a memory device mix the frame's length so sounds end on time.
    void LateFrame(Engine& engine) override;

  private:
    struct Voice {
        Ref<AudioSource> source;
        VoiceId id;
        // What the device was last told, to tell it only changes.
        const AudioClip* clip = nullptr;
        float volume = -1, pitch = -1, cutoff = -1;
        bool loop = false;  // as a fresh voice starts
    };
    // Until the clips are in: the rendering under way. Completed on first need, from const
    // lookups too, hence mutable.
    mutable std::future<ClipLibrary> rendering_;
    mutable std::shared_ptr<ClipLibrary> library_;
    mutable std::vector<ClipRef> table_;  // by name, for the lookups the clip references keep
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    float master_ = -1;

    struct StartedClips {
        std::future<ClipLibrary> rendering;  // none when the clips came ready
        std::vector<std::string> names;      // sorted
    };
    static StartedClips StartClips(Engine& engine, const AudioSystemOptions& options);
    AudioSystem(Engine& engine, StartedClips started, AudioSystemOptions options);
    // Waits for the rendering, if any, and takes its clips in.
    void ClipsIn() const;
    Voice* Find(VoiceId id);
    Voice* Acquire(AudioSource& source);
    void Apply(Voice& voice, const AudioSource& source);
    void ApplyMaster();
    void Release(std::size_t index);
};

}  // namespace qw
