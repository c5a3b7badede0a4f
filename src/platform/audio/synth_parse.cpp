/*
 * Turns the JSON text of a definition file into sound and music definitions, and renders one such
 * definition into samples. ParseClipDefinitions walks the groups and hands each clip to ReadSound
 * or ReadMusic, which read nested objects through Fields, a reader that remembers the keys it was
 * asked for. Each object is finished with RejectUnknown, which has to come after all its reads. A
 * tune's instruments and phrases are read before its tracks, because the note lists refer to both.
 * The first mistake found in a clip throws an error naming the file, clip and field, so no partial
 * list is returned.
 */
#include "platform/audio/synth_parse.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/assets/json_file.hpp"
#include "platform/audio/music_render.hpp"
#include "platform/audio/synth_render.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/parse_float.hpp"

namespace qw {
namespace {

using Json = nlohmann::json;

// Where an error message should point. It holds references, so both strings must outlive every
// Fields built with it.
struct Where {
    const std::string& file;
    const std::string& clip;
};

// Always throws, so callers carry on below a failed check without a return. A pitchless first
// layer of clip 'jump' gives "FILE: clip 'jump': field 'layers[0].freq': missing".
[[noreturn]] void Fail(const Where& where, const std::string& field, const std::string& what) {
    throw std::runtime_error(where.file + ": clip '" + where.clip + "': field '" + field + "': " + what);
}

// The clip itself has an empty path, so its own fields come out without a leading dot.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Reads the fields of one JSON object, each checked for type and range, and rejects any field
// it was not asked about, so a misspelt name is an error rather than a silent default.
class Fields {
  public:
    Fields(const Json& object, std::string path, const Where& where)
        : object_(object), path_(std::move(path)), where_(where) {
        // The clip's top level has no field name to report, so a placeholder stands in for the
        // empty path.
        if (!object_.is_object()) Fail(where_, path_.empty() ? "(clip)" : path_, "expected an object");
    }

    std::string Path(const std::string& key) const { return Join(path_, key); }
    const Where& where() const { return where_; }
    // Does not mark the key as known: a field that is only tested with this still fails
    // RejectUnknown until Get or another reader asks for it.
    bool Has(const char* key) const { return object_.contains(key); }

    // Marks the key as known and returns the raw value for the caller to check. The lookup throws
    // the JSON library's own error on an absent key, so callers test Has first.
    const Json& Get(const char* key) {
        known_.push_back(key);
        return object_.at(key);
    }

    // An absent field gives nullopt, but one that is present with the wrong type or out of range
    // is an error, never a fallback.
    std::optional<float> OptNumber(const char* key, float lo, float hi) {
        known_.push_back(key);
        if (!object_.contains(key)) return std::nullopt;
        const Json& v = object_.at(key);
        if (!v.is_number()) Fail(where_, Path(key), "expected a number");
        // Checked as a double, before narrowing, so the range test and the message both use the
        // number as read from the file.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Fail(where_, Path(key),
                 NumberText(d) + " is outside " + NumberText(lo) + " to " + NumberText(hi));
        }
        return static_cast<float>(d);
    }

    float Number(const char* key, float fallback, float lo, float hi) {
        return OptNumber(key, lo, hi).value_or(fallback);
    }

    float RequiredNumber(const char* key, float lo, float hi) {
        if (!object_.contains(key)) Fail(where_, Path(key), "missing");
        // The presence check above means the optional is always filled here; a bad value has
        // already thrown inside OptNumber.
        return *OptNumber(key, lo, hi);
    }

    bool Bool(const char* key, bool fallback) {
        known_.push_back(key);
        if (!object_.contains(key)) return fallback;
        if (!object_.at(key).is_boolean()) Fail(where_, Path(key), "expected true or false");
        return object_.at(key).get<bool>();
    }

    // Maps a text value to an enum by trying the options in order. The names are gathered along
    // the way, so by the time nothing has matched the error can list them all.
    template <typename E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> options) {
        known_.push_back(key);
        if (!object_.contains(key)) return fallback;
        const Json& v = object_.at(key);
        std::string names;
        for (const auto& [name, value] : options) {
            if (v.is_string() && v.get<std::string>() == name) return value;
            names += names.empty() ? name : std::string(", ") + name;
        }
        Fail(where_, Path(key),
             (v.is_string() ? "unknown value '" + v.get<std::string>() + "'" : "expected text") +
                 " (one of " + names + ")");
    }

    // Call it last: a key counts as known only once a reader has asked for it, so an earlier call
    // would reject valid fields.
    void RejectUnknown() const {
        for (const auto& item : object_.items())
            if (std::find(known_.begin(), known_.end(), item.key()) == known_.end())
                Fail(where_, Path(item.key()), "unknown field");
    }

  private:
    // A reference into the parsed document, which must stay alive and unchanged while this reader
    // is in use.
    const Json& object_;
    std::string path_;
    const Where& where_;
    // Keys asked for so far, whether present in the object or not; repeats do no harm.
    std::vector<std::string> known_;
};

// The fallbacks are the struct's own defaults, so an envelope that sets only "release" keeps the
// usual attack, decay and sustain.
Envelope ReadEnvelope(Fields f) {
    Envelope e;
    e.attack = f.Number("attack", e.attack, 0.0f, 10.0f);
    e.decay = f.Number("decay", e.decay, 0.0f, 10.0f);
    e.sustain = f.Number("sustain", e.sustain, 0.0f, 1.0f);
    e.hold = f.Number("hold", e.hold, 0.0f, 60.0f);
    e.release = f.Number("release", e.release, 0.0f, 10.0f);
    f.RejectUnknown();
    return e;
}

// Rate and depth have no fallback: writing a vibrato without them is an error rather than one that
// does nothing.
Vibrato ReadVibrato(Fields f) {
    Vibrato v;
    v.rate = f.RequiredNumber("rate", 0.0f, 50.0f);
    v.depth = f.RequiredNumber("depth", 0.0f, 12.0f);
    v.delay = f.Number("delay", 0.0f, 0.0f, 10.0f);
    f.RejectUnknown();
    return v;
}

FilterDef ReadFilter(Fields f) {
    FilterDef d;
    // A filter object without a type is a low-pass, while a layer without a filter object keeps
    // FilterType::none. "none" is not accepted as text; leave the object out instead.
    d.type = f.Choice<FilterType>("type", FilterType::lowpass,
                                  {{"lowpass", FilterType::lowpass},
                                   {"highpass", FilterType::highpass},
                                   {"bandpass", FilterType::bandpass}});
    d.cutoff = f.RequiredNumber("cutoff", 20.0f, 20000.0f);
    // Falls back to the cutoff just read, so without an end value the filter stays still. The
    // cutoff therefore has to be read first.
    d.cutoffEnd = f.Number("cutoffEnd", d.cutoff, 20.0f, 20000.0f);
    d.q = f.Number("q", d.q, 0.1f, 20.0f);
    f.RejectUnknown();
    return d;
}

// Reads pairs such as [[1, 1], [2, 0.5]], which add a copy an octave up at half gain. Errors name
// the entry by its index from 0, as in "partials[1]".
std::vector<Partial> ReadPartials(const Json& list, const std::string& path, const Where& where) {
    if (!list.is_array()) Fail(where, path, "expected a list of [ratio, gain] pairs");
    std::vector<Partial> partials;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& p = list[i];
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            Fail(where, at, "expected [ratio, gain]");
        const auto ratio = p[0].get<double>(), gain = p[1].get<double>();
        if (!(ratio > 0.0 && ratio <= 64.0)) Fail(where, at, "ratio must be above 0 and at most 64");
        // Negative gains are allowed; they add the partial upside down.
        if (!(gain >= -4.0 && gain <= 4.0)) Fail(where, at, "gain must be within -4 to 4");
        partials.push_back({static_cast<float>(ratio), static_cast<float>(gain)});
    }
    if (partials.size() > 16) Fail(where, path, "at most 16 partials");
    return partials;
}

// The fields of a layer; `pitched` says whether its pitch may come from a played note.
LayerDef ReadLayerFields(Fields& f, bool pitched) {
    // The reader comes in by reference and is not finished here, since for an inline layer it also
    // holds the fields of the enclosing sound or instrument. Whoever made the reader calls
    // RejectUnknown.
    LayerDef l;
    l.wave = f.Choice<Waveform>("wave", Waveform::sine,
                                {{"sine", Waveform::sine},
                                 {"square", Waveform::square},
                                 {"triangle", Waveform::triangle},
                                 {"saw", Waveform::saw},
                                 {"noise", Waveform::noise}});
    l.duty = f.Number("duty", l.duty, 0.05f, 0.95f);
    l.freq = f.OptNumber("freq", 1.0f, 20000.0f);
    l.freqEnd = f.OptNumber("freqEnd", 1.0f, 20000.0f);
    l.bend = f.Number("bend", 0.0f, -96.0f, 96.0f);
    l.curve = f.Choice<SweepCurve>("curve", SweepCurve::exponential,
                                   {{"exponential", SweepCurve::exponential},
                                    {"linear", SweepCurve::linear},
                                    {"easeOut", SweepCurve::easeOut},
                                    {"easeIn", SweepCurve::easeIn}});
    l.sweepTime = f.Number("sweepTime", 0.0f, 0.0f, 60.0f);
    l.ratio = f.Number("ratio", 1.0f, 0.01f, 64.0f);
    l.noise = f.Number("noise", 0.0f, 0.0f, 1.0f);
    l.gain = f.Number("gain", 1.0f, 0.0f, 4.0f);
    l.start = f.Number("start", 0.0f, 0.0f, 60.0f);
    if (f.Has("partials")) l.partials = ReadPartials(f.Get("partials"), f.Path("partials"), f.where());
    if (f.Has("envelope"))
        l.envelope = ReadEnvelope(Fields(f.Get("envelope"), f.Path("envelope"), f.where()));
    if (f.Has("vibrato")) l.vibrato = ReadVibrato(Fields(f.Get("vibrato"), f.Path("vibrato"), f.where()));
    if (f.Has("filter")) l.filter = ReadFilter(Fields(f.Get("filter"), f.Path("filter"), f.where()));
    // Applies to instruments too: a layer that takes its pitch from the played note can sweep by
    // "bend" but not to a fixed end frequency.
    if (l.freqEnd && !l.freq) Fail(f.where(), f.Path("freqEnd"), "needs freq");
    // Noise may go without a frequency, which means white noise. An instrument layer may too, as
    // the note supplies it; ReadTokens checks the case where a hit supplies none.
    if (!pitched && !l.freq && l.wave != Waveform::noise) Fail(f.where(), f.Path("freq"), "missing");
    return l;
}

// A sound or instrument is either one layer written inline or a "layers" list.
std::vector<LayerDef> ReadLayers(Fields& f, bool pitched) {
    std::vector<LayerDef> layers;
    if (f.Has("layers")) {
        const Json& list = f.Get("layers");
        if (!list.is_array() || list.empty()) Fail(f.where(), f.Path("layers"), "expected a non-empty list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each listed layer has its own reader and so its own unknown-field check. The layer
            // fields are then never asked of the outer object, so a stray "wave" beside "layers"
            // is rejected there.
            Fields lf(list[i], f.Path("layers[" + std::to_string(i) + "]"), f.where());
            layers.push_back(ReadLayerFields(lf, pitched));
            lf.RejectUnknown();
        }
    } else {
        // The layer's fields are marked on the caller's reader, next to "volume" or "gate", so the
        // caller's RejectUnknown covers both.
        layers.push_back(ReadLayerFields(f, pitched));
    }
    return layers;
}

SoundDef ReadSound(Fields f) {
    SoundDef s;
    s.volume = f.Number("volume", s.volume, 0.0f, 1.0f);
    s.duration = f.OptNumber("duration", 0.001f, 60.0f);
    // Not pitched: no note is ever played on a sound, so each of its layers that is not noise must
    // bring its own frequency.
    s.layers = ReadLayers(f, false);
    f.RejectUnknown();
    return s;
}

Instrument ReadInstrument(Fields f) {
    Instrument inst;
    inst.gate = f.Number("gate", inst.gate, 0.05f, 4.0f);
    inst.layers = ReadLayers(f, true);
    f.RejectUnknown();
    return inst;
}

float NoteAt(std::string_view name) {
    return NoteFrequency(name);
}

// Expands a note list: whitespace-separated tokens, each "NOTE", "NOTE+NOTE" (a chord), "x" (a hit at
// the instrument's own pitch) or "r" (a rest), optionally followed by "*STEPS" to hold it that
// many steps; "@name" inserts a phrase; "|" marks bars for the reader and is skipped.
void ReadTokens(std::string_view text, const std::map<std::string, std::string, std::less<>>& phrases,
                float step, int transpose, const Instrument& inst, float& beat, std::vector<NoteEvent>& out,
                const Where& where, const std::string& path, int depth) {
    // The track's own text is depth 0, so eight levels of phrases are allowed. This also ends a
    // phrase that inserts itself, with an error instead of endless recursion.
    if (depth > 8) Fail(where, path, "phrases nest too deeply");
    std::size_t at = 0;
    int index = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        // Only trailing whitespace was left.
        if (end == at) break;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        // Counts from 1 and includes bar marks; a phrase starts its own count, which is why the
        // path in its errors names the phrase.
        ++index;
        const auto bad = [&](const std::string& what) {
            Fail(where, path, "token " + std::to_string(index) + " '" + std::string(token) + "': " + what);
        };
        if (token == "|") continue;
        if (token.front() == '@') {
            // All the text after '@' is the phrase name, so a phrase takes no step count of its
            // own.
            const auto found = phrases.find(token.substr(1));
            if (found == phrases.end()) bad("no such phrase");
            // The phrase writes to the same note list and moves the same beat, so the next token
            // starts where the phrase ended. Step, transpose and instrument are the calling
            // track's, so one phrase can serve several tracks.
            ReadTokens(found->second, phrases, step, transpose, inst, beat, out, where,
                       path + " (phrase " + found->first + ")", depth + 1);
            continue;
        }
        std::string_view head = token;
        float steps = 1.0f;
        if (const auto star = token.find('*'); star != std::string_view::npos) {
            head = token.substr(0, star);
            const std::string_view count = token.substr(star + 1);
            const std::optional<float> parsed = ParseFloat(count);
            if (parsed) steps = *parsed;
            // Written as a negated range so that a NaN count fails as well.
            if (!parsed || !(steps > 0.0f && steps <= 1024.0f))
                bad("expected a positive step count after '*'");
        }
        // In beats: with a step of 0.5, "C4*3" lasts 1.5 beats and plain "C4" lasts 0.5.
        const float length = steps * step;
        // A rest adds no note and only moves the beat on below.
        if (head == "r") {
        } else if (head == "x") {
            // A hit has no note to take a pitch from, so every layer must be noise or have its own
            // frequency.
            for (const LayerDef& layer : inst.layers)
                if (!layer.freq && layer.wave != Waveform::noise)
                    bad("this instrument has no pitch of its own; play a note");
            // The 0 Hz marks a hit, and transpose does not touch it.
            out.push_back({beat, length, 0.0f});
        } else {
            std::size_t from = 0;
            // The bound is inclusive so that an empty name is looked up and refused: "C4+" leaves
            // from at 3, equal to the size, and the empty rest is not a note. A bare "*2" fails
            // the same way.
            while (from <= head.size()) {
                const std::size_t plus = std::min(head.find('+', from), head.size());
                const float hz = NoteAt(head.substr(from, plus - from));
                if (hz <= 0.0f) bad("not a note, 'x' or 'r'");
                // Twelve semitones double the frequency: A3 at 220 Hz with a transpose of 12
                // becomes 440 Hz. The notes of a chord share one beat and length.
                out.push_back({beat, length, hz * std::exp2(static_cast<float>(transpose) / 12.0f)});
                from = plus + 1;
            }
        }
        // Moves once per token, however many notes a chord has. With a step of 0.5, "C4*2 r E4"
        // puts C4 at beat 0 and E4 at 1.5.
        beat += length;
    }
}

// Reads a whole tune. Instruments and phrases come first because expanding a track's notes needs
// both.
MusicDef ReadMusic(Fields f) {
    MusicDef m;
    m.tempo = f.RequiredNumber("tempo", 20.0f, 400.0f);
    m.lengthBeats = f.OptNumber("length", 0.25f, 4096.0f);
    m.loop = f.Bool("loop", true);
    m.volume = f.Number("volume", m.volume, 0.0f, 1.0f);

    if (!f.Has("instruments")) Fail(f.where(), f.Path("instruments"), "missing");
    const Json& instruments = f.Get("instruments");
    if (!instruments.is_object() || instruments.empty())
        Fail(f.where(), f.Path("instruments"), "expected an object of named instruments");
    for (const auto& item : instruments.items())
        m.instruments[item.key()] =
            ReadInstrument(Fields(item.value(), f.Path("instruments." + item.key()), f.where()));

    // The transparent comparison lets ReadTokens look a phrase up by string_view without building
    // a string.
    std::map<std::string, std::string, std::less<>> phrases;
    if (f.Has("phrases")) {
        const Json& list = f.Get("phrases");
        if (!list.is_object()) Fail(f.where(), f.Path("phrases"), "expected an object of named note lists");
        for (const auto& item : list.items()) {
            if (!item.value().is_string()) Fail(f.where(), f.Path("phrases." + item.key()), "expected text");
            phrases[item.key()] = item.value().get<std::string>();
        }
    }

    if (!f.Has("tracks")) Fail(f.where(), f.Path("tracks"), "missing");
    const Json& tracks = f.Get("tracks");
    if (!tracks.is_array() || tracks.empty()) Fail(f.where(), f.Path("tracks"), "expected a non-empty list");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Fields tf(tracks[i], f.Path("tracks[" + std::to_string(i) + "]"), f.where());
        TrackDef track;
        if (!tf.Has("instrument") || !tf.Get("instrument").is_string())
            Fail(f.where(), tf.Path("instrument"), "expected the name of an instrument");
        track.instrument = tf.Get("instrument").get<std::string>();
        // The note reader below needs the instrument itself, to check hits against its layers, and
        // not just its name.
        const auto inst = m.instruments.find(track.instrument);
        if (inst == m.instruments.end())
            Fail(f.where(), tf.Path("instrument"), "no instrument named '" + track.instrument + "'");
        track.gain = tf.Number("gain", 1.0f, 0.0f, 4.0f);
        // The length in beats of one step, the unit that '*' counts multiply.
        const float step = tf.Number("step", 0.5f, 1.0f / 64.0f, 64.0f);
        // Whole semitones only: a fraction is cut off towards zero, so 2.7 becomes 2 and -2.7
        // becomes -2.
        const int transpose = static_cast<int>(tf.Number("transpose", 0.0f, -48.0f, 48.0f));
        if (!tf.Has("notes")) Fail(f.where(), tf.Path("notes"), "missing");
        const Json& notes = tf.Get("notes");
        std::string text;
        if (notes.is_string()) {
            text = notes.get<std::string>();
        } else if (notes.is_array()) {
            for (const Json& line : notes) {
                if (!line.is_string()) Fail(f.where(), tf.Path("notes"), "expected text or a list of texts");
                // The space keeps the last token of one line from running into the first of the
                // next.
                text += line.get<std::string>() + " ";
            }
        } else {
            Fail(f.where(), tf.Path("notes"), "expected text or a list of texts");
        }
        float beat = 0.0f;
        ReadTokens(text, phrases, step, transpose, inst->second, beat, track.notes, f.where(),
                   tf.Path("notes"), 0);
        // Taken from the running beat rather than the last note, so trailing rests count towards
        // the track's length.
        track.endBeat = beat;
        tf.RejectUnknown();
        m.tracks.push_back(std::move(track));
    }
    // Catches tunes with no declared length whose tracks hold nothing that takes time, such as bar
    // marks alone. A declared length is at least 0.25, so it passes even with empty tracks.
    if (MusicLengthBeats(m) <= 0.0f) Fail(f.where(), f.Path("tracks"), "the tune has no length");
    f.RejectUnknown();
    return m;
}

}  // namespace

// Turns a name such as "F#3" or "Bb-1" into Hz with A4 at 440, or returns 0 if it is not a note.
// Letters must be capitals, and octaves run from -1 to 9.
float NoteFrequency(std::string_view name) {
    // Semitones above C, where the octave number changes; that is why A and B have the highest
    // values.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    // A sharp or flat may step outside 0 to 11 and still come out right: Cb4 is -1 + 60 = 59, the
    // same as B3.
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    // The number has to reach the end of the name, so "C4x" is refused, and so is a name with no
    // octave, such as "C#".
    if (ec != std::errc() || ptr != name.data() + name.size() || at == name.size() || octave < -1 ||
        octave > 9)
        return 0.0f;
    // A4 gives 12 * 5 + 9 = 69, the reference below, and C4 gives 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Reads all clips of one file. The file name is used in error messages and is not part of the
// result.
std::vector<ClipDefinition> ParseClipDefinitions(std::string_view text, const std::string& file) {
    const Json doc = ParseJson(text, file);
    if (!doc.is_object())
        throw std::runtime_error(file + ": expected an object with \"sounds\" and/or \"music\"");
    std::vector<ClipDefinition> clips;
    for (const auto& group : doc.items()) {
        const bool music = group.key() == "music";
        if (!music && group.key() != "sounds")
            throw std::runtime_error(file + ": unknown group '" + group.key() +
                                     "' (expected sounds or music)");
        if (!group.value().is_object())
            throw std::runtime_error(file + ": '" + group.key() + "' must be an object");
        for (const auto& item : group.value().items()) {
            const std::string& name = item.key();
            // Lives for one pass of the loop, which is as long as the readers built on it need it.
            const Where where{file, name};
            if (music)
                clips.push_back({name, ReadMusic(Fields(item.value(), "", where)), {}});
            else
                clips.push_back({name, ReadSound(Fields(item.value(), "", where)), {}});
            // Keys sorted, no spacing: the same definition in any layout reads the same.
            clips.back().text = group.key() + ':' + item.value().dump();
        }
    }
    return clips;
}

// Renders one parsed definition at the fixed synth rate. Only the clip's name goes into the seed,
// so editing the definition leaves the seed as it was.
AudioClip Synthesize(const ClipDefinition& definition) {
    AudioClip clip;
    clip.name = definition.name;
    clip.sampleRate = kSynthRate;
    const std::uint32_t seed = SeedFromName(definition.name);
    if (const auto* sound = std::get_if<SoundDef>(&definition.def)) {
        clip.samples = RenderSound(*sound, seed);
    } else {
        const auto& music = std::get<MusicDef>(definition.def);
        clip.samples = RenderMusic(music, seed);
        // Set for tunes alone; a sound keeps the default of AudioClip.
        clip.seamlessLoop = music.loop;
    }
    return clip;
}

}  // namespace qw
