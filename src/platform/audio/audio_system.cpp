/*
 * Ties audio source components to device voices and supplies them with clips. Clips come from a
 * finished library, from a render started at launch, or one by one on demand; in each case they
 * end up in a table that runs parallel to the sorted name list. Playing a source borrows a voice
 * and copies the source's settings to it. Each frame LateFrame passes on changed settings and
 * gives back voices that fell silent, while AfterUpdate pumps the device and makes clips still
 * outstanding.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/assets/config_error.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_low_pass_filter.hpp"
#include "platform/audio/audio_mix.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_cache.hpp"
#include "platform/audio/low_pass.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"

namespace qw {

namespace {

constexpr float kLowestCutoff = 10.0f;

// A missing or disabled filter means unfiltered, and so does NaN: clamping would let it through,
// and as it never equals itself Apply would send it again every frame.
float CutoffOf(const AudioSource& source) {
    const AudioLowPassFilter* filter = GetComponentByTag<AudioLowPassFilter>(source.gameObject());
    if (!filter || !filter->enabled()) return kLowPassOpen;
    const float hz = filter->cutoffFrequency;
    return std::isnan(hz) ? kLowPassOpen : std::clamp(hz, kLowestCutoff, kLowPassOpen);
}

}  // namespace

// The folder is read and checked now, so a broken definition stops the launch here; the
// synthesis runs on while the caller goes on.
AudioSystem::StartedClips AudioSystem::StartClips(Engine& engine, const AudioSystemOptions& options) {
    const auto folder = engine.assets().Dir("audio");
    std::error_code ec;
    ClipFolder read;
    if (std::filesystem::is_directory(folder, ec)) {  // else a game (or fixture) without sound
        try {
            read = ClipFolder::Read(folder);
        } catch (const std::runtime_error& e) {
            throw ConfigError(e.what());
        }
    }
    // Copied out first, because both paths below move the folder away.
    std::vector<std::string> names = read.Names();
    if (options.clipsOnDemand)
        return {{}, std::move(names), std::make_shared<const ClipFolder>(std::move(read))};
    auto render = [read = std::move(read), cacheFolder = options.clipCache]() mutable {
        if (cacheFolder.empty()) return std::move(read).Render();
        const ClipCache cache(cacheFolder);
        return std::move(read).Render(&cache);
    };
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: render in place.
    return {std::async(std::launch::deferred, std::move(render)), std::move(names)};
#else
    // An error during synthesis is held in the future and thrown where ClipsIn collects the
    // result.
    return {std::async(std::launch::async, std::move(render)), std::move(names)};
#endif
}

AudioSystem::AudioSystem(Engine& engine, AudioSystemOptions options)
    : AudioSystem(engine, StartClips(engine, options), options) {}

AudioSystem::AudioSystem(Engine& engine, ClipLibrary clips, AudioSystemOptions options)
    : AudioSystem(engine, StartedClips{{}, clips.Names()}, options) {
    library_ = std::make_shared<ClipLibrary>(std::move(clips));
    // There is no render to wait for, so this uploads the clips straight away and then releases
    // their samples.
    ClipsIn();
}

AudioSystem::AudioSystem(Engine& engine, StartedClips started, AudioSystemOptions options)
    : rendering_(std::move(started.rendering)),
      library_(std::make_shared<ClipLibrary>()),
      names_(started.names),
      onDemand_(std::move(started.onDemand)) {
    if (onDemand_) {
        table_.resize(names_.size());
        // Two passes put tunes ahead of other sounds: if only the second of three names is a tune,
        // the order is 1, 0, 2.
        for (int tunes = 1; tunes >= 0; --tunes)
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (onDemand_->IsTune(names_[i]) == (tunes == 1)) makingOrder_.push_back(i);
    }
    device_ = AudioDevice::Open(
        {.loopback = options.loopback, .sampleRate = options.sampleRate, .sources = options.sources});
    // No more voices than sources can ever exist, so the list never grows in play.
    voices_.reserve(static_cast<std::size_t>(std::max(options.sources, 1)));
    // Scenes are checked against the names while the samples are still being made.
    engine.assets().RegisterKind("clip", [names = std::move(started.names)](std::string_view name) {
        // The binary search relies on the names being sorted, as does the lookup in Find.
        return std::binary_search(names.begin(), names.end(), name);
    });
    ApplyMaster();
}

void AudioSystem::ClipsIn() const {
    if (onDemand_ || (!rendering_.valid() && !table_.empty())) return;  // the steady cases
    // Waits for the render if it is still running. Taking the result leaves the future invalid, so
    // this happens once.
    if (rendering_.valid()) library_ = std::make_shared<ClipLibrary>(rendering_.get());
    if (!table_.empty() || library_->size() == 0) return;
    // Follows the order of the names, so one index serves both lists.
    for (const std::string& name : library_->Names()) table_.push_back(library_->Find(name));
    device_->Preload(*library_);
    // The device holds its own copy of every clip now; ours would only take memory.
    library_->ReleaseSamples();
}

// Returns the clip at this index, making it first if it is still outstanding. The table keeps its
// size once filled, so the returned reference stays valid.
const ClipRef& AudioSystem::Made(std::size_t index) const {
    const ClipRef& made = table_[index];
    if (made || !onDemand_) return made;
    library_->Add(onDemand_->RenderClip(names_[index]), "");
    table_[index] = library_->Find(names_[index]);
    // The upload reads the samples, so it must come before they are released.
    device_->Preload(table_[index]);
    library_->ReleaseSamples();
    // With the last gap filled the folder is dropped, which makes clipsReady true and ends the
    // work in AfterUpdate.
    if (std::none_of(table_.begin(), table_.end(), [](const ClipRef& c) { return !c; })) onDemand_.reset();
    return table_[index];
}

const ClipLibrary& AudioSystem::clips() const {
    ClipsIn();
    // Checks the folder on each round, because Made drops it along with the last clip.
    for (std::size_t i = 0; onDemand_ && i < table_.size(); ++i) Made(i);
    return *library_;
}

bool AudioSystem::clipsReady() const {
    // Turns true when ClipsIn has collected the render, not at the moment the render finishes.
    return !rendering_.valid() && !onDemand_;
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

const ClipRef& AudioSystem::Find(const AudioClipAsset& clip) const {
    static const ClipRef none;
    if (clip.empty()) return none;
    ClipsIn();
    if (table_.size() != names_.size()) return none;  // a game without sound
    // The slot remembered in the asset is only a hint: the name is compared too, and a mismatch
    // falls back to the search below, which stores the new slot.
    if (clip.slot < names_.size() && names_[clip.slot] == clip.name) return Made(clip.slot);
    const auto found = std::lower_bound(names_.begin(), names_.end(), clip.name);
    if (found == names_.end() || *found != clip.name) return none;
    clip.slot = static_cast<std::uint32_t>(found - names_.begin());
    return Made(clip.slot);
}

void AudioSystem::Play(AudioSource& source) {
    ApplyMaster();
    Voice* voice = Acquire(source);
    if (!voice) return;
    // Must precede Play: the device ignores a voice without a clip, and setting a clip stops the
    // voice.
    Apply(*voice, source);
    device_->Play(voice->id);
}

void AudioSystem::Stop(AudioSource& source) {
    if (const Voice* voice = Find(source.voice_)) Release(static_cast<std::size_t>(voice - voices_.data()));
    source.voice_ = {};
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClipAsset& clip, float volumeScale) {
    // Looked up first, so an unknown clip does not take a voice.
    const ClipRef& shot = Find(clip);
    if (!shot) return;
    ApplyMaster();
    Voice* voice = Acquire(source);
    if (!voice) return;
    Apply(*voice, source);
    device_->PlayOneShot(voice->id, shot, volumeScale * AudioMix::sounds);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return source.voice_.valid() && device_->IsPlaying(source.voice_);
}

void AudioSystem::Sync() {
    ApplyMaster();
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        const AudioSource* source = voice.source.get();
        if (!source || !source->isActiveAndEnabled()) {
            // Release moves the last voice into this place, so the index stays put and that voice
            // is looked at next.
            Release(i);
            continue;
        }
        Apply(voice, *source);
        if (!device_->IsSounding(voice.id)) {
            Release(i);
            continue;
        }
        ++i;
    }
}

void AudioSystem::LateFrame(Engine&) {
    // At the latest by the end of the first frame, so no later frame ever waits for them.
    ClipsIn();
    Sync();
}

void AudioSystem::AfterUpdate(Engine&) {
    // The frame's sounds start (and a memory device mixes the frame) as the update ends.
    device_->Pump(Time::unscaledDeltaTime());
    // The first frame (of a launch, whatever frame a replay begins at) is drawn before anything is
    // made that it does not need.
    constexpr auto kBudget = std::chrono::milliseconds(4);
    if (!onDemand_ || ++framesSeen_ < 2) return;
    const auto started = std::chrono::steady_clock::now();
    while (onDemand_ && nextToMake_ < makingOrder_.size()) {
        const std::size_t index = makingOrder_[nextToMake_++];
        // A clip already made because something played it costs nothing, so it does not end the
        // round.
        const bool made = static_cast<bool>(table_[index]);
        Made(index);
        // Checked after the work, so a frame makes at least one outstanding clip however long it
        // takes. With clips of 3 ms each, the second ends at 6 ms and the loop stops.
        if (!made && std::chrono::steady_clock::now() - started >= kBudget) break;
    }
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (!id.valid()) return nullptr;
    for (Voice& voice : voices_)
        if (voice.id.index == id.index && voice.id.generation == id.generation) return &voice;
    return nullptr;
}

// Gives a source the voice it already holds, or a new one. The pointer is good until the next
// Release, which may move another voice into its place.
AudioSystem::Voice* AudioSystem::Acquire(AudioSource& source) {
    if (Voice* voice = Find(source.voice_)) return voice;
    const VoiceId id = device_->CreateVoice();
    if (!id.valid()) return nullptr;  // every source is busy: this sound is dropped
    Voice voice;
    voice.source = Ref<AudioSource>(&source);
    voice.id = id;
    voices_.push_back(voice);
    source.voice_ = id;
    return &voices_.back();
}

void AudioSystem::Apply(Voice& voice, const AudioSource& source) {
    const ClipRef& clip = Find(source.clip);
    // Compared by address, so naming the same clip again does not interrupt it.
    if (clip.get() != voice.clip) {
        device_->SetClip(voice.id, clip);  // a new clip stops the old one
        voice.clip = clip.get();
    }
    const float mix = clip && clip->seamlessLoop ? AudioMix::music : AudioMix::sounds;
    // A volume of 1.5 counts as 1, so with the music setting at 0.5 a tune plays at 0.5.
    const float volume = std::clamp(source.volume, 0.0f, 1.0f) * mix;
    if (volume != voice.volume) device_->SetVolume(voice.id, voice.volume = volume);
    if (source.pitch != voice.pitch) device_->SetPitch(voice.id, voice.pitch = source.pitch);
    if (source.loop != voice.loop) device_->SetLoop(voice.id, voice.loop = source.loop);
    const float cutoff = CutoffOf(source);
    if (cutoff != voice.cutoff) device_->SetLowPassCutoff(voice.id, voice.cutoff = cutoff);
}

void AudioSystem::ApplyMaster() {
    if (AudioListener::volume == master_) return;
    // Keeps the value before the cap, so a volume above 1 is not sent again on each call.
    master_ = AudioListener::volume;
    device_->SetMasterVolume(std::min(master_, 1.0f));  // the device silences what is not a number
}

void AudioSystem::Release(std::size_t index) {
    Voice& voice = voices_[index];
    device_->ReleaseVoice(voice.id);
    // Clears the source's handle before the entry is overwritten; a source already destroyed is
    // skipped.
    if (AudioSource* source = voice.source.get()) source->voice_ = {};
    voice = voices_.back();
    voices_.pop_back();
}

}  // namespace qw
