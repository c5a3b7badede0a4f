/*
 * Renders clips from inline JSON and judges them by measurement instead of by stored samples.
 * One() parses and synthesizes a single clip, Window() cuts out a stretch in seconds, and the
 * helpers from signal_measure.hpp turn that stretch into a frequency, level or brightness.
 * Tolerances allow for short windows, where one crossing more or less shifts the reading. Later
 * cases check note names, loop folding and how note text expands into timed notes.
 */
#include <gtest/gtest.h>

#include "support/param_name.hpp"

#include <cmath>
#include <span>
#include <string>

#include "platform/audio/music_render.hpp"
#include "platform/audio/signal_measure.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/audio/synth_render.hpp"

namespace qw {
namespace {

constexpr int kRate = kSynthRate;

// Expects JSON with exactly one clip. The count check does not stop the test, so at() is used: an
// empty list throws instead of being read out of bounds.
AudioClip One(const std::string& json) {
    const auto defs = ParseClipDefinitions(json, "inline.json");
    EXPECT_EQ(defs.size(), 1u);
    return Synthesize(defs.at(0));
}

// Seconds are turned into sample positions and cut down to whole samples. The result is a view
// into the clip, so the clip must outlive it, and both times must lie within the clip, with from
// not after to.
std::span<const float> Window(const AudioClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    return std::span<const float>(clip.samples).subspan(a, b - a);
}

// A waveform name as written in the JSON and the pitch to play it at.
struct WaveCase {
    const char* wave;
    float hz;
};

class Waveforms : public testing::TestWithParam<WaveCase> {};

// One second of steady tone for each waveform.
TEST_P(Waveforms, SoundAtTheirFrequencyWithinTheVolume) {
    const auto [wave, hz] = GetParam();
    const AudioClip clip = One(R"({"sounds": {"t": {"wave": ")" + std::string(wave) + R"(", "freq": )" +
                               std::to_string(hz) + R"(, "volume": 0.5,
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "hold": 1, "release": 0.01}}}})");
    // Attack 0.01, hold 1 and release 0.01 add up to 1.02 s.
    EXPECT_NEAR(clip.Length(), 1.02, 0.01);
    EXPECT_NEAR(test::Peak(clip.samples), 0.5, 1e-4);
    // The window leaves out attack and release. Over its 0.8 s one crossing counts for 1.25 Hz,
    // well inside the 2 percent allowed (8.8 Hz at 440).
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.1, 0.9), kRate), hz, hz * 0.02);
}

INSTANTIATE_TEST_SUITE_P(All, Waveforms,
                         testing::Values(WaveCase{"sine", 440}, WaveCase{"square", 330},
                                         WaveCase{"triangle", 262}, WaveCase{"saw", 550}),
                         [](const auto& info) { return std::string(info.param.wave); });

TEST(Synth, PitchSweepRunsFromStartToEndFrequency) {
    const AudioClip clip = One(R"({"sounds": {"s": {"freq": 200, "freqEnd": 800,
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "hold": 2, "release": 0.01}}}})");
    // These windows are 0.1 s long, so one crossing is worth 10 Hz, and the pitch moves while it
    // is being measured; hence the wide margins.
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.0, 0.1), kRate), 210, 25);
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 1.9, 2.0), kRate), 770, 40);
    // Exponential by default: halfway through in time is halfway in pitch, 400 Hz.
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.95, 1.05), kRate), 400, 25);
}

// Twelve semitones double 300 Hz to 600 Hz. The bend takes 0.1 s, so the pitch has settled before
// the window opens at 0.3 s.
TEST(Synth, BendIsInSemitones) {
    const AudioClip clip = One(R"({"sounds": {"s": {"freq": 300, "bend": 12, "sweepTime": 0.1,
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "hold": 1}}}})");
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.3, 0.9), kRate), 600, 12);
}

// The stages follow one another: attack to 0.1 s, decay to 0.2, sustain to 0.4 and release to 0.5.
// Each window below sits in or around one of them.
TEST(Synth, EnvelopeShapesTheLevel) {
    const AudioClip clip = One(R"({"sounds": {"e": {"freq": 1000, "volume": 1,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "hold": 0.2, "release": 0.1}}}})");
    EXPECT_NEAR(clip.Length(), 0.5, 0.01);
    const double rising = test::Rms(Window(clip, 0.0, 0.02));
    const double full = test::Peak(Window(clip, 0.09, 0.11));
    const double sustained = test::Peak(Window(clip, 0.25, 0.35));
    // A straight fall from 0.5 would still stand at 0.15 at 0.47 s, so this bound also asks for a
    // release that drops faster than a straight line early on.
    const double releasing = test::Peak(Window(clip, 0.47, 0.5));
    EXPECT_LT(rising, 0.15);
    EXPECT_NEAR(full, 1.0, 0.02);
    EXPECT_NEAR(sustained, 0.5, 0.02);
    EXPECT_LT(releasing, 0.05);
}

// Adding a partial at five times the base pitch must raise the brightness by more than half over
// the plain tone.
TEST(Synth, PartialsAddHarmonicsAndVibratoWobblesPitch) {
    const AudioClip plain = One(R"({"sounds": {"p": {"freq": 300, "envelope": {"hold": 0.5}}}})");
    const AudioClip rich = One(R"({"sounds": {"p": {"freq": 300, "partials": [[1, 1], [5, 0.7]],
        "envelope": {"hold": 0.5}}}})");
    EXPECT_GT(test::Brightness(Window(rich, 0.1, 0.4), kRate),
              1.5 * test::Brightness(Window(plain, 0.1, 0.4), kRate));

    const AudioClip wobbly = One(R"({"sounds": {"v": {"freq": 1000, "vibrato": {"rate": 5, "depth": 2},
        "envelope": {"hold": 1.2}}}})");
    // Over a quarter of a vibrato cycle the pitch sits clearly above or below 1000 Hz.
    const double up = test::CrossingFrequency(Window(wobbly, 0.2, 0.25), kRate);
    // A rate of 5 gives a cycle of 0.2 s, so this window lies half a cycle after the first and the
    // pitch is bent the other way.
    const double down = test::CrossingFrequency(Window(wobbly, 0.3, 0.35), kRate);
    EXPECT_GT(std::fabs(up - down), 100.0);
}

TEST(Synth, FilterRemovesWhatItShould) {
    // The filter text starts with its own comma because it is spliced in right after the envelope.
    const auto bright = [](const char* filter) {
        const AudioClip clip = One(
            std::string(R"({"sounds": {"n": {"wave": "noise", "envelope": {"hold": 0.5})") + filter + "}}}");
        return test::Brightness(Window(clip, 0.05, 0.45), kRate);
    };
    const double white = bright("");
    EXPECT_LT(bright(R"(, "filter": {"type": "lowpass", "cutoff": 500})"), white * 0.3);
    // Taking out the low end leaves a larger share of fast change between samples, so the measure
    // rises above that of plain noise.
    EXPECT_GT(bright(R"(, "filter": {"type": "highpass", "cutoff": 8000})"), white);
}

// The same body is rendered under two names, so the name is the one thing that can make the noise
// differ.
TEST(Synth, NoiseIsRepeatableButDiffersByClipName) {
    const std::string body = R"({"wave": "noise", "envelope": {"hold": 0.1}})";
    const auto a1 = One(R"({"sounds": {"a": )" + body + "}}");
    const auto a2 = One(R"({"sounds": {"a": )" + body + "}}");
    const auto b = One(R"({"sounds": {"b": )" + body + "}}");
    EXPECT_EQ(a1.samples, a2.samples);
    EXPECT_NE(a1.samples, b.samples);
}

TEST(Synth, LayersStartAtTheirOffsets) {
    const AudioClip clip = One(R"({"sounds": {"l": {"layers": [
        {"freq": 400, "envelope": {"decay": 0, "sustain": 1, "hold": 0.1, "release": 0.01}},
        {"freq": 1600, "start": 0.3, "envelope": {"decay": 0, "sustain": 1, "hold": 0.1, "release": 0.01}}]}}})");
    // The second layer starts at 0.3 s, holds for 0.1 and releases for 0.01, which makes 0.41 s;
    // the rest is the attack that the JSON leaves unset.
    EXPECT_NEAR(clip.Length(), 0.412, 0.01);
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.02, 0.1), kRate), 400, 20);
    // Between the end of the first layer and the start of the second there must be near silence.
    EXPECT_LT(test::Peak(Window(clip, 0.15, 0.29)), 1e-4);
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.32, 0.4), kRate), 1600, 40);
}

// A note name and its expected pitch, where 0 means the name must be refused.
struct NoteCase {
    const char* name;
    float hz;
};

class NoteNames : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, MapToEqualTemperament) {
    EXPECT_NEAR(NoteFrequency(GetParam().name), GetParam().hz, 0.01);
}

// Each semitone is a factor of the twelfth root of two: F#4 lies three below A4, so 440 / 2^(3/12)
// gives 369.99. The last four rows are not notes (unknown letter, no octave, trailing text, lower
// case) and must give 0 rather than throw.
INSTANTIATE_TEST_SUITE_P(Table, NoteNames,
                         testing::Values(NoteCase{"A4", 440.0f}, NoteCase{"C4", 261.63f},
                                         NoteCase{"A3", 220.0f}, NoteCase{"F#4", 369.99f},
                                         NoteCase{"Bb2", 116.54f}, NoteCase{"C-1", 8.18f},
                                         NoteCase{"H4", 0.0f}, NoteCase{"C", 0.0f}, NoteCase{"C4x", 0.0f},
                                         NoteCase{"a4", 0.0f}),
                         [](const auto& info) { return test::ParamName(info.param.name); });

// Not valid JSON until Tune() replaces the word LOOP. At 120 bpm a beat lasts 0.5 s, so A4 starts
// at 0 and E5, after six rests, at 3.5 s.
const char* kTune = R"({"music": {"tune": {
    "tempo": 120, "length": 8, "volume": 0.5, "loop": LOOP,
    "instruments": {"beep": {"wave": "sine", "gate": 1,
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.6}}},
    "tracks": [{"instrument": "beep", "step": 1, "notes": "A4 r r r r r r E5"}]}}})";

AudioClip Tune(bool loop) {
    // Works on a copy, so kTune stays a template. The search is case-sensitive and passes over the
    // "loop" key.
    std::string json = kTune;
    json.replace(json.find("LOOP"), 4, loop ? "true" : "false");
    return One(json);
}

// E5 is held until 4.0 s and then releases for 0.6 s, past the 4 s length. In a loop that tail
// must be added to the opening samples instead of being cut off or making the clip longer.
TEST(Music, ALoopIsExactlyItsLengthWithTheTailFoldedOntoTheStart) {
    const AudioClip clip = Tune(true);
    EXPECT_TRUE(clip.seamlessLoop);
    EXPECT_EQ(clip.samples.size(), 4u * kRate);  // 8 beats at 120 bpm
    EXPECT_NEAR(test::Peak(clip.samples), 0.5, 1e-4);
    // The last note (E5 from 3.5 s) rings past the end, so the start holds both notes.
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 0.05, 0.45), kRate), 440, 10);
    EXPECT_GT(test::Brightness(Window(clip, 0.02, 0.1), kRate),
              test::Brightness(Window(clip, 0.3, 0.45), kRate) + 50);
    // And nothing jumps where the end meets the start.
    EXPECT_LT(std::fabs(clip.samples.back() - clip.samples.front()), 0.05f);
}

// The same tune without looping: nothing is folded back, so the clip runs on past its nominal 4 s
// while E5 releases.
TEST(Music, AOneShotTuneKeepsItsTail) {
    const AudioClip clip = Tune(false);
    EXPECT_FALSE(clip.seamlessLoop);
    EXPECT_GT(clip.Length(), 4.3);
    EXPECT_NEAR(test::CrossingFrequency(Window(clip, 3.6, 3.95), kRate), 659.3, 12);
    EXPECT_LT(test::Peak(Window(clip, 1.2, 1.7)), 1e-4);  // A4 released, E5 not yet begun
}

// A step is half a beat. "@two x" gives C4 at beat 0, D4 at 0.5 lasting two steps, and a hit at
// 1.5; the chord then falls on beat 2. The bar line takes no time, and rests advance the beat
// without adding a note, so five notes remain.
TEST(Music, PhrasesChordsHitsAndTransposeExpand) {
    const auto defs = ParseClipDefinitions(R"({"music": {"m": {"tempo": 60,
        "instruments": {"i": {"wave": "sine", "freq": 100}},
        "phrases": {"two": "C4 | D4*2"},
        "tracks": [{"instrument": "i", "step": 0.5, "transpose": 12, "notes": ["@two x", "C4+E4 r*3"]}]}}})",
                                           "m.json");
    const auto& music = std::get<MusicDef>(defs.at(0).def);
    const auto& notes = music.tracks.at(0).notes;
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_FLOAT_EQ(notes[0].beat, 0.0f);
    EXPECT_NEAR(notes[0].hz, 523.25f, 0.01f);  // C5 after transposing
    EXPECT_FLOAT_EQ(notes[1].beat, 0.5f);
    EXPECT_FLOAT_EQ(notes[1].length, 1.0f);
    EXPECT_FLOAT_EQ(notes[2].beat, 1.5f);
    // Transposing must leave a hit at 0, since it has no written pitch to shift.
    EXPECT_FLOAT_EQ(notes[2].hz, 0.0f);             // a hit
    EXPECT_FLOAT_EQ(notes[3].beat, notes[4].beat);  // a chord
    // The closing rests count towards the length: the chord ends at beat 2.5 and three more steps
    // bring it to 4.
    EXPECT_FLOAT_EQ(MusicLengthBeats(music), 4.0f);
}

}  // namespace
}  // namespace qw
