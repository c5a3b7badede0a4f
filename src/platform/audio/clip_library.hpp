#pragma once
// Every clip of one folder, synthesised (or read back from the clip cache) or decoded once at load.
//
// The folder holds any number of *.json definition files (we group related clips per file)
// and plain *.wav files (the clip is named after the file). A definition file is
//
//   { "sounds": { "NAME": SOUND, ... }, "music": { "NAME": MUSIC, ... } }
//
// SOUND is one layer written inline, or {"layers": [LAYER, ...]}, plus "volume" (peak level of
// the finished clip, default 0.8) and "duration" (seconds; default: until every layer has
// released). LAYER fields, all optional unless noted:
//   wave       sine | square | triangle | saw | noise        (sine)
//   freq       Hz; required for pitched waves in a sound. For noise: a sample-and-hold rate.
//   freqEnd    Hz the pitch sweeps to; or "bend" in semitones. "curve": exponential | linear |
//              easeOut | easeIn; "sweepTime" seconds (default the whole layer).
//   duty       square wave duty cycle (0.5)
//   partials   [[ratio, gain], ...] copies of the wave at multiples of the pitch
//   noise      0..1 white noise mixed in
//   vibrato    {"rate": Hz, "depth": semitones, "delay": s}
//   envelope   {"attack", "decay", "sustain", "hold", "release"}  seconds, sustain is a level
//   filter     {"type": lowpass | highpass | bandpass, "cutoff": Hz, "cutoffEnd": Hz, "q"}
//   gain, start (seconds after the clip begins)
//
// MUSIC is {"tempo": bpm, "length": beats, "loop": true, "volume": 0.7,
//           "instruments": {"NAME": INSTRUMENT}, "phrases": {"NAME": "notes"},
//           "tracks": [{"instrument": NAME, "step": beats, "transpose": semitones, "gain",
//                       "notes": "C4 E4 G4*2 r | @phrase x C4+E4"}]}
// INSTRUMENT is like SOUND (one inline layer or "layers") plus "gate", the fraction of a note's
// length it is held. A played note sets each layer's pitch (times its "ratio"); "x" plays the
// layer's own "freq". A looping tune is exactly "length" beats long and repeats without a seam.
//
// A malformed file or field throws std::runtime_error naming the file, the clip and the field.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth_parse.hpp"

namespace qw {

class ClipCache;

class ClipLibrary {
  public:
    ClipLibrary() = default;
    // Loads every definition and WAV file directly inside `folder`. With a cache, a clip rendered
    // by an earlier launch is read back instead of synthesised, and a new one is stored.
    static ClipLibrary LoadFolder(const std::filesystem::path& folder, const ClipCache* cache = nullptr);

    // Adds the clips of one definition file, or one WAV file.
    void LoadFile(const std::filesystem::path& file);
    void Add(AudioClip clip, const std::string& origin);

    // The named clip, or null.
    ClipRef Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t size() const { return clips_.size(); }
    // Frees every clip's samples, keeping its length: for once the device holds its own copies.
    void ReleaseSamples();

  private:
    struct Entry {
        std::shared_ptr<AudioClip> clip;
        std::string origin;  // the file it came from, for duplicate-name errors
    };
    std::map<std::string, Entry, std::less<>> clips_;
};

// A folder's clips read and checked but not synthesised yet: every name, and every error a load
// can report, is known at once; the samples come later from Render, which owns all it uses and so
// may run on another thread.
class ClipFolder {
  public:
    // Throws std::runtime_error as ClipLibrary::LoadFolder does.
    static ClipFolder Read(const std::filesystem::path& folder);

    // Sorted.
    const std::vector<std::string>& Names() const { return names_; }
    // Synthesises (or reads back from the cache) every clip.
    ClipLibrary Render(const ClipCache* cache = nullptr) &&;
    // Synthesises the one clip of that name (one of Names()), for a start that makes each clip
    // only when it is first needed. Throws std::out_of_range for another name.
    AudioClip RenderClip(std::string_view name) const;
    // Whether the clip of that name is a tune: far longer to make than a sound.
    bool IsTune(std::string_view name) const;

  private:
    struct Pending {
        std::string origin;
        std::optional<ClipDefinition> definition;  // to synthesise; else `clip` is ready
        AudioClip clip;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> names_;
};

// Renders a clip of the library to a 16-bit WAV file; throws if there is no such clip.
void RenderClipToWav(const ClipLibrary& library, std::string_view name, const std::filesystem::path& out);

}  // namespace qw
