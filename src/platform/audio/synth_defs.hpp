#pragma once
// What a synthesised clip is made of, as read from a definition file. Plain data; see
// synth_parse for the file format and synth_render / music_render for how it becomes samples.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qw {

enum class Waveform { sine, square, triangle, saw, noise };
// How a pitch or cutoff moves from its start to its end value. Pitch is heard on a log
// scale, so the default walks in equal musical steps.
enum class SweepCurve { exponential, linear, easeOut, easeIn };
enum class FilterType { none, lowpass, highpass, bandpass };

struct Envelope {
    float attack = 0.005f;  // seconds, rise to full level
    float decay = 0.05f;    // seconds, fall to the sustain level
    float sustain = 0.7f;   // level held while the note is down
    float hold = 0.0f;      // seconds at sustain before release (sounds; music uses the note length)
    float release = 0.1f;   // seconds, fall to silence after the note ends
};

struct Partial {
    float ratio = 1.0f;  // frequency multiple of the layer's pitch
    float gain = 1.0f;
};

struct Vibrato {
    float rate = 0.0f;   // Hz
    float depth = 0.0f;  // semitones, peak
    float delay = 0.0f;  // seconds before it fades in
};

struct FilterDef {
    FilterType type = FilterType::none;
    float cutoff = 1000.0f;
    float cutoffEnd = 1000.0f;  // swept exponentially over the layer's length
    float q = 0.707f;
};

struct LayerDef {
    Waveform wave = Waveform::sine;
    float duty = 0.5f;             // square only
    std::optional<float> freq;     // Hz; for noise, a sample-and-hold rate (absent = white)
    std::optional<float> freqEnd;  // Hz at the end of the sweep
    float bend = 0.0f;             // semitones of sweep when freqEnd is absent
    SweepCurve curve = SweepCurve::exponential;
    float sweepTime = 0.0f;  // seconds; 0 = the whole layer
    float ratio = 1.0f;      // music: multiple of the played note
    Vibrato vibrato;
    float noise = 0.0f;             // 0..1 white noise mixed into the wave
    std::vector<Partial> partials;  // extra copies of the wave; none = just the fundamental
    Envelope envelope;
    FilterDef filter;
    float gain = 1.0f;
    float start = 0.0f;  // seconds after the clip starts
};

struct SoundDef {
    std::vector<LayerDef> layers;
    float volume = 0.8f;            // peak level of the finished clip
    std::optional<float> duration;  // seconds; default: until the last layer has released
};

struct Instrument {
    std::vector<LayerDef> layers;
    float gate = 0.9f;  // fraction of a note's length it is held before release
};

// One note of a track, in beats from the start of the tune.
struct NoteEvent {
    float beat = 0.0f;
    float length = 1.0f;
    float hz = 0.0f;  // 0 = an unpitched hit at the instrument's own frequencies
};

struct TrackDef {
    std::string instrument;
    float gain = 1.0f;
    std::vector<NoteEvent> notes;
    float endBeat = 0.0f;  // after the last note or rest
};

struct MusicDef {
    float tempo = 120.0f;              // beats per minute
    std::optional<float> lengthBeats;  // default: where the longest track ends
    bool loop = true;
    float volume = 0.7f;
    std::map<std::string, Instrument> instruments;
    std::vector<TrackDef> tracks;
};

}  // namespace qw
