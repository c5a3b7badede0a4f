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
    // Each clip made when it is first needed, and the others from the second frame on, a few
    // milliseconds' worth after each frame's update: the browser has no thread to make them on
    // beside the start, and its first frame need not wait for sounds its scene does not play.
#ifdef __EMSCRIPTEN__
    bool clipsOnDemand = true;
#else
    bool clipsOnDemand = false;
#endif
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
    bool clipsReady() const;
    int voicesInUse() const { return static_cast<int>(voices_.size()); }

    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClipAsset& clip, float volumeScale);
    bool IsPlaying(const AudioSource& source) const;

    // Hands every change to the device and takes back the voices that fell silent.
    void Sync();
    // Hands the settings of the frame's sources to the device.
    void LateFrame(Engine& engine) override;
    // The device starts and stops the frame's sounds (a memory device mixes the frame's length,
    // so sounds end on time); then clips made on demand: some not needed yet, from the second
    // frame on. After the update, like the drawing: the update itself waits on no device.
    void AfterUpdate(Engine& engine) override;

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
    std::vector<std::string> names_;      // sorted; table_'s order
    // Clips made on demand: the definitions, until every clip is made (a null entry of table_ is
    // a clip not made yet), and where the making after the update has got to.
    mutable std::shared_ptr<const ClipFolder> onDemand_;
    // The order they are made in after the update: the tunes first, while the frames of the first
    // second may still wait, then the short sounds, a few a frame.
    std::vector<std::size_t> makingOrder_;
    std::size_t nextToMake_ = 0;
    int framesSeen_ = 0;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    float master_ = -1;

    struct StartedClips {
        std::future<ClipLibrary> rendering;  // none when the clips came ready or come on demand
        std::vector<std::string> names;      // sorted
        std::shared_ptr<const ClipFolder> onDemand{};
    };
    static StartedClips StartClips(Engine& engine, const AudioSystemOptions& options);
    AudioSystem(Engine& engine, StartedClips started, AudioSystemOptions options);
    // Waits for the rendering, if any, and takes its clips in.
    void ClipsIn() const;
    // The clip at that place of table_, made now if it comes on demand and is not made yet.
    const ClipRef& Made(std::size_t index) const;
    Voice* Find(VoiceId id);
    Voice* Acquire(AudioSource& source);
    void Apply(Voice& voice, const AudioSource& source);
    void ApplyMaster();
    void Release(std::size_t index);
};

}  // namespace qw
