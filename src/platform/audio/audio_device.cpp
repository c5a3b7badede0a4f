/*
 * Runs a fixed pool of OpenAL sources, each paired with a slot that records both the wanted state
 * and the state OpenAL was last told. Calls on a voice mostly edit its slot and those of its
 * one-shots; HandOff then sends the differences, and ReadBack learns which sources have ended.
 * Clip uploads and the master volume skip this delay and go to OpenAL at once. Handles carry a
 * generation that must match the slot's, which is how calls on released voices come to nothing.
 */
#include "platform/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/audio/clip_library.hpp"
#include "platform/audio/low_pass.hpp"
#include "platform/audio/openal_extensions.hpp"
#include "platform/audio/quiet_stderr.hpp"

namespace qw {
namespace {

constexpr float kMaxPitch = 8.0f;
// Enough mix for several frames at once, so a headless pump never allocates.
constexpr int kScratchFrames = 8192;

// OpenAL Soft reads its log level when it first initialises; keep it quiet unless asked.
bool QuietenOpenAl() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return false;
#if defined(_WIN32)
    _putenv_s("ALSOFT_LOGLEVEL", "0");
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    return true;
}

}  // namespace

// Holds the device, its context and the source pool. Methods that call OpenAL directly need this
// context to be current, so they or their callers run Use first.
struct AudioDevice::Impl {
    struct Slot {
        ALuint source = 0;
        ALuint filter = 0;
        // Goes up when the voice is released, so that handles given out before no longer match.
        std::uint32_t generation = 1;
        bool isVoice = false;
        // Voice state, kept here so one-shots can copy it and getters need no AL round trip.
        ClipRef clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        float cutoff = kLowPassOpen;
        float gain = 1.0f;        // what the source plays at, before the filter's share
        float filterGain = 1.0f;  // the low-pass's share where it is done in software
        // One-shot state: which voice fired it, at what volume, and when (for stealing the oldest).
        bool isOneShot = false;
        // Index and generation of the voice that fired the shot, compared in OwnedBy.
        std::uint32_t owner = 0;
        std::uint32_t ownerGeneration = 0;
        float oneShotVolume = 1.0f;
        std::uint64_t startedAt = 0;
        // What the source is to be told at the next hand-off, and what it was last told: only
        // changes go to OpenAL, once a frame (in the browser each call is Web Audio work).
        enum class Start : std::uint8_t { none, stop, play };
        Start start = Start::none;
        ALuint buffer = 0, toldBuffer = 0;
        bool looping = false, toldLooping = false;
        float alPitch = 1.0f, toldPitch = 1.0f;
        float alGain = 1.0f, toldGain = 1.0f;
        // Whether it sounded at the last hand-off; with `start`, whether it sounds now.
        bool sounded = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 44100;
    int channels = 1;
    std::string name;
    std::unique_ptr<openal::LowPassFilters> filters;
    float master = 1.0f;
    std::vector<Slot> slots;
    // Keyed by the clip's address. The ClipRef in the entry keeps the clip alive, so its address
    // cannot pass to another clip while the buffer is cached.
    std::unordered_map<const AudioClip*, std::pair<ClipRef, ALuint>> buffers;
    std::vector<float> mixed;  // interleaved device output
    std::vector<float> mono;
    // The part of a frame that Pump could not mix yet, carried into its next call.
    double pumpRemainder = 0.0;
    std::uint64_t oneShotCounter = 0;

    // Sources go before buffers, because OpenAL will not delete a buffer that is still attached to
    // a source. It also runs when opening fails halfway, hence the checks for a missing context or
    // device.
    ~Impl() {
        if (context) {
            Use();
            for (Slot& slot : slots) {
                alSourceStop(slot.source);
                alSourcei(slot.source, AL_BUFFER, 0);
                alDeleteSources(1, &slot.source);
                if (filters) filters->Delete(slot.filter);
            }
            for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several devices may live at once (tests); AL calls go to the current context.
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Gives null for a stale handle: if index 3 was handed out with generation 1 and then
    // released, the slot stands at generation 2 and the old handle no longer matches.
    Slot* VoiceSlot(VoiceId id) {
        if (!id.valid() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.isVoice && slot.generation == id.generation ? &slot : nullptr;
    }
    const Slot* VoiceSlot(VoiceId id) const { return const_cast<Impl*>(this)->VoiceSlot(id); }

    // As the calls so far leave it: nothing but a mix (after the hand-off) ends a sound.
    static bool SourcePlaying(const Slot& slot) {
        // A request not yet handed off outranks what was last heard, so a voice counts as playing
        // straight after Play and as silent straight after Stop.
        if (slot.start != Slot::Start::none) return slot.start == Slot::Start::play;
        return slot.sounded;
    }

    // Only records the request. The latest one before a hand-off wins, so a stop followed by a
    // play ends as a play.
    void StopSource(Slot& slot) { slot.start = Slot::Start::stop; }
    void PlaySource(Slot& slot) { slot.start = Slot::Start::play; }

    // Tells OpenAL what changed since the last hand-off, in the order the calls would have.
    void HandOff() {
        Use();
        for (Slot& slot : slots) {
            const bool restart = slot.start != Slot::Start::none;
            // OpenAL refuses a new buffer on a source that is playing, so the stop comes first.
            // For a stop request this call is all that is needed.
            if (restart || slot.buffer != slot.toldBuffer) alSourceStop(slot.source);
            if (slot.buffer != slot.toldBuffer)
                alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(slot.buffer));
            if (slot.looping != slot.toldLooping)
                alSourcei(slot.source, AL_LOOPING, slot.looping ? AL_TRUE : AL_FALSE);
            if (slot.alPitch != slot.toldPitch) alSourcef(slot.source, AL_PITCH, slot.alPitch);
            if (slot.alGain != slot.toldGain) alSourcef(slot.source, AL_GAIN, slot.alGain);
            slot.toldBuffer = slot.buffer;
            slot.toldLooping = slot.looping;
            slot.toldPitch = slot.alPitch;
            slot.toldGain = slot.alGain;
            // Comes after the buffer, loop, pitch and gain, so the first mixed sample already has
            // them.
            if (slot.start == Slot::Start::play) alSourcePlay(slot.source);
            // Without a request the flag is left alone; ReadBack clears it once the source has run
            // out.
            if (restart) slot.sounded = slot.start == Slot::Start::play;
            slot.start = Slot::Start::none;
        }
    }

    // Reads back which sources still sound (after a mix, or as the browser's clock has it).
    void ReadBack() {
        Use();
        for (Slot& slot : slots) {
            // A silent source can start again only through HandOff, which sets the flag, so there
            // is no need to ask OpenAL about it.
            if (!slot.sounded) continue;
            ALint state = AL_STOPPED;
            alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
            slot.sounded = state == AL_PLAYING;
        }
    }

    // The index alone is not enough: a shot fired under an earlier holder of the same slot must
    // not follow the new voice.
    bool OwnedBy(const Slot& shot, const Slot& voice, std::uint32_t index) const {
        return shot.isOneShot && shot.owner == index && shot.ownerGeneration == voice.generation;
    }

    // A slot neither held by a voice nor sounding a one-shot; otherwise the oldest one-shot.
    Slot* SpareSlot() {
        Slot* oldest = nullptr;
        for (Slot& slot : slots) {
            if (slot.isVoice) continue;
            // A finished one-shot keeps its flag until its slot is reused, so the flag alone does
            // not mean the slot is busy.
            if (!slot.isOneShot || !SourcePlaying(slot)) return &slot;
            if (!oldest || slot.startedAt < oldest->startedAt) oldest = &slot;
        }
        // Null only when voices hold every slot.
        return oldest;
    }

    // Returns a slot to its defaults for its next user. Whether it is a voice, its generation and
    // the owner fields are left to the callers.
    void ResetSlot(Slot& slot) {
        StopSource(slot);
        slot.buffer = 0;
        slot.looping = false;
        slot.gain = 1.0f;
        slot.alPitch = 1.0f;
        slot.isOneShot = false;
        slot.clip.reset();
        slot.volume = 1.0f;
        slot.pitch = 1.0f;
        // Last, because it works out the source's gain again from the gain reset above.
        ApplyCutoff(slot, kLowPassOpen);
    }

    // Keeps the factor that the filter hands back and folds it into the gain, so a change of
    // cutoff also changes the source's level where that factor differs.
    void ApplyCutoff(Slot& slot, float hz) {
        slot.cutoff = hz;
        slot.filterGain = filters->Apply(slot.source, slot.filter, hz);
        SetGain(slot, slot.gain);
    }

    // Stores the gain without the filter's share, so that either can change alone: gain 0.5 with a
    // share of 0.8 plays at 0.4, and returns to 0.5 once the share is 1.
    void SetGain(Slot& slot, float gain) {
        slot.gain = gain;
        slot.alGain = gain * slot.filterGain;
    }

    // Uploads a clip on first use and returns the cached buffer afterwards. The clip must not be
    // null, and its samples must still be present the first time; entries stay until the device is
    // destroyed.
    ALuint Buffer(const ClipRef& clip) {
        if (const auto found = buffers.find(clip.get()); found != buffers.end()) return found->second.second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        openal::BufferMono(buffer, clip->samples, clip->sampleRate);
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    // The attribute list must end with a 0, which is where OpenAL stops reading.
    bool MakeContext(const std::vector<ALCint>& attributes) {
        context = alcCreateContext(device, attributes.data());
        if (!context) return false;
        Use();
        return true;
    }

    bool OpenDefault(int sources) {
        {
            // Hides stderr only while the device opens, and only when the log level is unset or
            // "0"; someone who asked for a log still sees it.
            QuietStderr quiet(std::getenv("ALSOFT_LOGLEVEL") == nullptr ||
                              std::string(std::getenv("ALSOFT_LOGLEVEL")) == "0");
            device = alcOpenDevice(nullptr);
        }
        if (!device) return false;
        if (!MakeContext({ALC_MONO_SOURCES, sources, 0})) {
            // Closed and cleared here, so the loopback path can take over the field and the
            // destructor does not close the device twice.
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
        name = deviceName ? deviceName : "default";
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        sampleRate = rate > 0 ? rate : 44100;
        return true;
    }

    void OpenLoopback(int rate, int sources) {
        device = openal::OpenLoopbackDevice(rate, channels);
        if (!MakeContext(openal::LoopbackAttributes(rate, channels, sources)))
            throw std::runtime_error("audio: cannot create a loopback context");
        loopback = true;
        sampleRate = rate;
        name = "loopback";
        // Sized for the largest chunk Pump asks for, so its mixes need not grow the buffers.
        mixed.resize(static_cast<std::size_t>(kScratchFrames) * static_cast<std::size_t>(channels));
        mono.resize(kScratchFrames);
    }

    // Runs after either way of opening, since it needs the device and a current context.
    void Setup(int sources) {
        alDistanceModel(AL_NONE);  // a flat 2D game: nothing fades with distance
        alListenerf(AL_GAIN, master * openal::UnspatializedLevel());
        filters = std::make_unique<openal::LowPassFilters>(device);
        // At least one slot, even when zero or a negative number is asked for.
        slots.resize(static_cast<std::size_t>(std::max(sources, 1)));
        for (Slot& slot : slots) {
            alGenSources(1, &slot.source);
            if (alGetError() != AL_NO_ERROR)
                throw std::runtime_error("audio: cannot make " + std::to_string(sources) + " sources");
            // Placed relative to the listener at distance zero, so each source stays at the
            // listener's own position.
            alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            openal::KeepUnspatialized(slot.source);
            slot.filter = filters->Make();
            ApplyCutoff(slot, kLowPassOpen);
        }
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& options) {
    QuietenOpenAl();
    auto impl = std::make_unique<Impl>();
    // The default device is tried only when loopback was not asked for, and a failed try falls
    // back to loopback. The requested sample rate applies to loopback alone; a real device reports
    // its own.
    if (options.loopback || !impl->OpenDefault(options.sources))
        impl->OpenLoopback(options.sampleRate, options.sources);
    impl->Setup(options.sources);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

bool AudioDevice::IsLoopback() const {
    return impl_->loopback;
}
const std::string& AudioDevice::DeviceName() const {
    return impl_->name;
}
int AudioDevice::SampleRate() const {
    return impl_->sampleRate;
}

void AudioDevice::SetMasterVolume(float volume) {
    impl_->Use();
    // Negative, infinite and NaN values all become silence; there is no upper limit here.
    impl_->master = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    alListenerf(AL_GAIN, impl_->master * openal::UnspatializedLevel());
}

float AudioDevice::MasterVolume() const {
    return impl_->master;
}

void AudioDevice::Preload(const ClipLibrary& library) {
    impl_->Use();
    for (const std::string& name : library.Names()) impl_->Buffer(library.Find(name));
}

void AudioDevice::Preload(const ClipRef& clip) {
    if (!clip) return;
    impl_->Use();
    impl_->Buffer(clip);
}

// May cut off the oldest one-shot to find a slot, but does not take one from another voice.
VoiceId AudioDevice::CreateVoice() {
    impl_->Use();
    Impl::Slot* slot = impl_->SpareSlot();
    if (!slot) return {};
    impl_->ResetSlot(*slot);
    slot->isVoice = true;
    return {static_cast<std::uint32_t>(slot - impl_->slots.data()), slot->generation};
}

void AudioDevice::ReleaseVoice(VoiceId voice) {
    if (!impl_->VoiceSlot(voice)) return;
    // Must come before the generation goes up, since the one-shots are found by comparing it.
    Stop(voice);
    Impl::Slot& slot = *impl_->VoiceSlot(voice);
    impl_->ResetSlot(slot);
    slot.isVoice = false;
    // Steps over 0 when the counter wraps, because 0 marks an invalid handle.
    if (++slot.generation == 0) slot.generation = 1;
}

void AudioDevice::SetClip(VoiceId voice, const ClipRef& clip) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    impl_->Use();
    // Stops this source only; one-shots fired by the voice play on.
    impl_->StopSource(*slot);
    slot->buffer = clip ? impl_->Buffer(clip) : 0;
    slot->clip = clip;
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    slot->volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    impl_->SetGain(*slot, slot->volume);
    // Running one-shots follow the voice: a shot fired at 0.4 on a voice now at 0.5 gets a gain of
    // 0.2.
    for (Impl::Slot& shot : impl_->slots)
        if (impl_->OwnedBy(shot, *slot, voice.index)) impl_->SetGain(shot, slot->volume * shot.oneShotVolume);
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    // Clamped to the range 0 to 8, so 10 becomes 8 and -1 becomes 0; NaN or infinity gives normal
    // speed.
    slot->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    slot->alPitch = slot->pitch;
    for (Impl::Slot& shot : impl_->slots)
        if (impl_->OwnedBy(shot, *slot, voice.index)) shot.alPitch = slot->pitch;
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    // Leaves the one-shots alone; their slots had looping cleared when they were taken.
    slot->looping = loop;
}

void AudioDevice::SetLowPassCutoff(VoiceId voice, float hz) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    impl_->Use();
    // A cutoff that is not a finite number opens the filter instead of reaching it.
    if (!std::isfinite(hz)) hz = kLowPassOpen;
    impl_->ApplyCutoff(*slot, hz);
    for (Impl::Slot& shot : impl_->slots)
        if (impl_->OwnedBy(shot, *slot, voice.index)) impl_->ApplyCutoff(shot, hz);
}

float AudioDevice::Volume(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    return slot ? slot->volume : 0.0f;
}

float AudioDevice::Pitch(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    return slot ? slot->pitch : 1.0f;
}

float AudioDevice::LowPassCutoff(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    return slot ? slot->cutoff : kLowPassOpen;
}

void AudioDevice::Play(VoiceId voice) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot || !slot->clip) return;
    impl_->PlaySource(*slot);  // from the start, also when it already plays
}

void AudioDevice::Stop(VoiceId voice) {
    Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return;
    impl_->StopSource(*slot);
    for (Impl::Slot& shot : impl_->slots)
        if (impl_->OwnedBy(shot, *slot, voice.index)) {
            impl_->StopSource(shot);
            // Frees the slot at once, so it can be reused before the stop has reached OpenAL.
            shot.isOneShot = false;
        }
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return false;
    return impl_->SourcePlaying(*slot);
}

bool AudioDevice::IsSounding(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return false;
    if (impl_->SourcePlaying(*slot)) return true;
    return std::any_of(impl_->slots.begin(), impl_->slots.end(), [&](const Impl::Slot& shot) {
        return impl_->OwnedBy(shot, *slot, voice.index) && impl_->SourcePlaying(shot);
    });
}

double AudioDevice::PlaybackPosition(VoiceId voice) const {
    const Impl::Slot* slot = impl_->VoiceSlot(voice);
    if (!slot) return 0.0;
    // The offset lives in OpenAL, so pending calls go out first; otherwise a clip just started
    // would report the position of the previous sound. This hands off the whole pool, not just
    // this voice.
    impl_->HandOff();
    ALfloat seconds = 0.0f;
    alGetSourcef(slot->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::PlayOneShot(VoiceId voice, const ClipRef& clip, float volume) {
    Impl::Slot* owner = impl_->VoiceSlot(voice);
    if (!owner || !clip) return;
    impl_->Use();
    const ALuint buffer = impl_->Buffer(clip);
    // Cannot return the owner's own slot, since slots held by voices are passed over.
    Impl::Slot* shot = impl_->SpareSlot();
    if (!shot) return;
    impl_->ResetSlot(*shot);
    shot->isOneShot = true;
    shot->owner = voice.index;
    shot->ownerGeneration = owner->generation;
    shot->oneShotVolume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    // A rising number rather than a time, so the order of shots is clear even within one frame.
    shot->startedAt = ++impl_->oneShotCounter;
    shot->clip = clip;
    shot->buffer = buffer;
    shot->alPitch = owner->pitch;
    // Set directly because ApplyCutoff, on the next line, multiplies in the filter's share; the
    // two must stay in this order.
    shot->gain = owner->volume * shot->oneShotVolume;
    impl_->ApplyCutoff(*shot, owner->cutoff);
    // Replaces the stop that ResetSlot requested; the hand-off still stops the source before it
    // plays, which cuts off a stolen shot.
    impl_->PlaySource(*shot);
}

int AudioDevice::ActiveOneShots() const {
    return static_cast<int>(
        std::count_if(impl_->slots.begin(), impl_->slots.end(),
                      [&](const Impl::Slot& slot) { return slot.isOneShot && impl_->SourcePlaying(slot); }));
}

std::span<const float> AudioDevice::Render(int frames) {
    if (!impl_->loopback || frames <= 0) return {};
    // Before the mix, so calls made just now are heard in these frames.
    impl_->HandOff();
    const auto count = static_cast<std::size_t>(frames);
    const auto channels = static_cast<std::size_t>(impl_->channels);
    // The buffers grow but do not shrink, so the returned span covers only the frames asked for.
    if (impl_->mixed.size() < count * channels) impl_->mixed.resize(count * channels);
    if (impl_->mono.size() < count) impl_->mono.resize(count);
    openal::RenderLoopback(impl_->device, impl_->mixed.data(), frames);
    impl_->ReadBack();
    if (channels == 1) return {impl_->mixed.data(), count};
    // Averages the two interleaved channels: 0.2 and 0.6 give 0.4.
    for (std::size_t i = 0; i < count; ++i)
        impl_->mono[i] = 0.5f * (impl_->mixed[2 * i] + impl_->mixed[2 * i + 1]);
    return {impl_->mono.data(), count};
}

void AudioDevice::Pump(double seconds) {
    impl_->HandOff();
    if (!impl_->loopback) {
        impl_->ReadBack();
        return;
    }
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    impl_->pumpRemainder += seconds * impl_->sampleRate;
    // Whole frames are mixed and the fraction kept: 0.0167 s at 44100 Hz is 736.47 frames, so 736
    // are mixed and 0.47 waits. Without this, headless sounds would slowly fall behind the game's
    // clock.
    auto frames = static_cast<long long>(impl_->pumpRemainder);
    impl_->pumpRemainder -= static_cast<double>(frames);
    while (frames > 0) {
        // Split to fit the scratch buffers: 20000 frames go as 8192, 8192 and 3616.
        const auto chunk = static_cast<int>(std::min<long long>(frames, kScratchFrames));
        Render(chunk);
        frames -= chunk;
    }
}

}  // namespace qw
