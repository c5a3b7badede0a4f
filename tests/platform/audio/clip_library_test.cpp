/*
 * Covers turning a folder of JSON definitions and WAV files into a ClipLibrary, and writing one of
 * its clips back out. The failing cases all follow one path: write a faulty file to a temporary
 * folder, call LoadFolder(), catch the exception and search its text. What they guard is therefore
 * the message, which has to lead an author to the file, clip and field at fault. Parameterized
 * tables hold the faults for sounds and for music.
 */
#include "platform/audio/clip_library.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/wav_file.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

// Mixes two JSON files, a WAV file and a text file in one folder. The names come back as one
// sorted list whatever file they came from, and the text file adds none.
TEST(ClipLibrary, LoadsDefinitionsAndWavFilesOfAFolder) {
    test::TempDir dir;
    dir.Write("a.json", R"({"sounds": {"beep": {"freq": 440}, "hiss": {"wave": "noise"}}})");
    dir.Write("b.json", R"({"music": {"tune": {"tempo": 120, "instruments": {"i": {"wave": "sine"}},
        "tracks": [{"instrument": "i", "notes": "C4 E4"}]}}})");
    // The rate is given explicitly so that the check below can show a WAV clip keeps its own rate
    // instead of taking the synth's.
    WriteWav(dir.path() / "sampled.wav", std::vector<float>(100, 0.25f), 22050);
    dir.Write("notes.txt", "ignored");

    const ClipLibrary library = ClipLibrary::LoadFolder(dir.path());
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"beep", "hiss", "sampled", "tune"}));
    ASSERT_NE(library.Find("sampled"), nullptr);
    EXPECT_EQ(library.Find("sampled")->sampleRate, 22050);
    EXPECT_EQ(library.Find("sampled")->samples.size(), 100u);
    EXPECT_EQ(library.Find("beep")->sampleRate, kSynthRate);
    EXPECT_TRUE(library.Find("tune")->seamlessLoop);
    EXPECT_EQ(library.Find("missing"), nullptr);
}

// Goes out through RenderClipToWav and back through ReadWav. The sample count is compared rather
// than the values, which 16-bit storage rounds.
TEST(ClipLibrary, RenderClipToWavWritesTheNamedClip) {
    test::TempDir dir;
    dir.Write("a.json", R"({"sounds": {"beep": {"freq": 440, "envelope": {"hold": 0.2}}}})");
    const ClipLibrary library = ClipLibrary::LoadFolder(dir.path());
    RenderClipToWav(library, "beep", dir.path() / "out.wav");
    const AudioClip back = ReadWav(dir.path() / "out.wav");
    EXPECT_EQ(back.samples.size(), library.Find("beep")->samples.size());
    // An unknown name must throw; the library's Find() returns null for one instead.
    EXPECT_THROW(RenderClipToWav(library, "nope", dir.path() / "x.wav"), std::runtime_error);
}

// The two files are each valid alone, so the error has to name both for the author to find the
// clash.
TEST(ClipLibrary, ADuplicateNameNamesBothFiles) {
    test::TempDir dir;
    dir.Write("a.json", R"({"sounds": {"beep": {"freq": 440}}})");
    dir.Write("b.json", R"({"sounds": {"beep": {"freq": 880}}})");
    try {
        ClipLibrary::LoadFolder(dir.path());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("b.json"), std::string::npos) << what;
        EXPECT_NE(what.find("a.json"), std::string::npos) << what;
        EXPECT_NE(what.find("'beep'"), std::string::npos) << what;
    }
}

// One faulty definition, the clip it belongs to and the field path the error must quote; label
// becomes the test's name.
struct BadCase {
    const char* label;
    const char* json;
    const char* clip;
    const char* field;
};

// Runs the same load and message check for each row of the table below.
class BadDefinition : public testing::TestWithParam<BadCase> {};

// Looks for the three parts separately, so the wording between them may change. The quotes are
// part of the search: field 'freq' would not be satisfied by 'freqEnd'.
TEST_P(BadDefinition, NamesFileClipAndField) {
    const BadCase& c = GetParam();
    test::TempDir dir;
    const auto file = dir.Write("defs.json", c.json);
    try {
        ClipLibrary::LoadFolder(dir.path());
        FAIL() << "no error for " << c.json;
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string() + ":"), std::string::npos) << what;
        EXPECT_NE(what.find("clip '" + std::string(c.clip) + "'"), std::string::npos) << what;
        EXPECT_NE(what.find("field '" + std::string(c.field) + "'"), std::string::npos) << what;
    }
}

// Deliberately unfinished JSON: the outer object, "music" and "song" are still open. The test
// appends the tracks and then three closing braces, one for each.
constexpr const char* kMusicHead =
    R"({"music": {"song": {"tempo": 100, "instruments": {"i": {"wave": "sine"}}, )";

// Field paths count array elements from zero and join nested objects with dots: a sustain of 2 in
// the second layer is reported as layers[1].envelope.sustain. A clip that is not an object has no
// field to blame, so the path is the fixed text (clip).
INSTANTIATE_TEST_SUITE_P(
    Table, BadDefinition,
    testing::Values(
        BadCase{"unknownWave", R"({"sounds": {"zap": {"wave": "sqare", "freq": 100}}})", "zap", "wave"},
        BadCase{"missingFreq", R"({"sounds": {"zap": {"wave": "saw"}}})", "zap", "freq"},
        BadCase{"textForNumber", R"({"sounds": {"zap": {"freq": "loud"}}})", "zap", "freq"},
        BadCase{"outOfRange", R"({"sounds": {"zap": {"freq": 100, "volume": 3}}})", "zap", "volume"},
        BadCase{"misspeltField", R"({"sounds": {"zap": {"freq": 100, "volumne": 1}}})", "zap", "volumne"},
        BadCase{"nestedEnvelope",
                R"({"sounds": {"zap": {"layers": [{"freq": 1}, {"freq": 2, "envelope": {"sustain": 2}}]}}})",
                "zap", "layers[1].envelope.sustain"},
        BadCase{"filterType",
                R"({"sounds": {"zap": {"freq": 1, "filter": {"type": "notch", "cutoff": 100}}}})", "zap",
                "filter.type"},
        BadCase{"partialShape", R"({"sounds": {"zap": {"freq": 1, "partials": [[1, 1], [2]]}}})", "zap",
                "partials[1]"},
        BadCase{"sweepWithoutStart", R"({"sounds": {"zap": {"wave": "noise", "freqEnd": 100}}})", "zap",
                "freqEnd"},
        BadCase{"notAnObject", R"({"sounds": {"zap": 7}})", "zap", "(clip)"},
        BadCase{"missingTempo", R"({"music": {"song": {"tracks": []}}})", "song", "tempo"}),
    [](const auto& info) { return std::string(info.param.label); });

// Tracks of a tune with one instrument "i"; each case names where in the track the fault is.
class BadMusic : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// The second half of the parameter is a piece of the expected message. Some rows give the full
// field path, others just the phrase that explains the fault.
TEST_P(BadMusic, NamesTheTrackField) {
    test::TempDir dir;
    dir.Write("m.json", std::string(kMusicHead) + GetParam().first + "}}}");
    try {
        ClipLibrary::LoadFolder(dir.path());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("clip 'song'"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().second), std::string::npos) << what;
    }
}

// Tracks are counted from zero but note tokens from one, so H9 in "C4 H9" is token 2 of tracks[0].
// The "x" row fails because instrument "i" sets no freq for a hit to sound at. The test names are
// made from the expected text, so that text must differ between rows.
INSTANTIATE_TEST_SUITE_P(
    Table, BadMusic,
    testing::Values(std::pair{R"("tracks": [{"instrument": "drum", "notes": "C4"}])",
                              "field 'tracks[0].instrument': no instrument named 'drum'"},
                    std::pair{R"("tracks": [{"instrument": "i", "notes": "C4 H9"}])",
                              "field 'tracks[0].notes': token 2 'H9'"},
                    std::pair{R"("tracks": [{"instrument": "i", "notes": "@chorus"}])",
                              "field 'tracks[0].notes': token 1 '@chorus': no such phrase"},
                    std::pair{R"("tracks": [{"instrument": "i", "notes": "x"}])", "no pitch of its own"},
                    std::pair{R"("tracks": [{"instrument": "i", "notes": "C4*0"}])", "step count"},
                    std::pair{R"("tracks": [{"instrument": "i", "notes": "C4", "speed": 2}])",
                              "field 'tracks[0].speed': unknown field"}),
    [](const auto& info) { return test::ParamName(info.param.second); });

// The text stops in the middle of an object, so parsing fails before a clip can be checked. The
// message is therefore searched for the file's path alone.
TEST(ClipLibrary, ABrokenJsonFileIsNamed) {
    test::TempDir dir;
    const auto file = dir.Write("broken.json", R"({"sounds": {"zap": )");
    try {
        ClipLibrary::LoadFolder(dir.path());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qw
