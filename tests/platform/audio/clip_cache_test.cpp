/*
 * Checks that a cached clip is used only if it is exactly what its definition would render, and
 * that a bad entry costs no more than a new rendering. LoadFolder with a cache reads the entries
 * that fit, renders the other clips and stores them; without a cache it just renders, which gives
 * the expected samples. The parameterised suites change the definition, damage the entry's bytes,
 * or put a wrong body behind a right header. Most of these cases follow one path: Load refuses the
 * entry, LoadCached rebuilds it, and the result is compared with Synthesize.
 */
#include "platform/audio/clip_cache.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/clip_library.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/system/cache_file.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

namespace fs = std::filesystem;

// Three clips, hence the three entries expected after a first load. The tune is the one that must
// render with seamlessLoop set.
constexpr const char* kSounds = R"({"sounds": {"beep": {"freq": 440, "envelope": {"hold": 0.05}},
    "hiss": {"wave": "noise", "envelope": {"hold": 0.05}}},
  "music": {"tune": {"tempo": 240, "instruments": {"i": {"wave": "square"}},
    "tracks": [{"instrument": "i", "notes": "C4 E4 G4 r"}]}}})";

// Returns a copy of the named definition. A missing name is recorded as a failure and gives a
// default definition, because the fatal gtest macros cannot be used in a function that returns a
// value.
ClipDefinition Definition(const std::string& json, const std::string& name) {
    for (ClipDefinition& d : ParseClipDefinitions(json, "defs.json"))
        if (d.name == name) return d;
    ADD_FAILURE() << "no clip " << name;
    return {};
}

// Binary here and in WriteBytes, so that no newline translation alters an entry on its way through
// a test. A file that cannot be opened reads as empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller's next step.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A game folder of clip definitions and a cache folder beside it.
class ClipCacheTest : public testing::Test {
  protected:
    ClipCacheTest() {
        fs::create_directories(assets());
        WriteBytes(assets() / "defs.json", kSounds);
    }
    fs::path assets() const { return dir_.path() / "audio"; }
    ClipLibrary LoadCached() const { return ClipLibrary::LoadFolder(assets(), &cache_); }
    // Directory order is unspecified, so callers compare the count or a single entry, not a longer
    // list.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> files;
        // The cache folder may not exist yet, and directory_iterator would throw on it.
        if (fs::is_directory(cache_.folder()))
            for (const auto& e : fs::directory_iterator(cache_.folder())) files.push_back(e.path());
        return files;
    }

    test::TempDir dir_;
    ClipCache cache_{dir_.path() / "cache"};
};

TEST_F(ClipCacheTest, AStoredClipReadsBackExactly) {
    const ClipDefinition tune = Definition(kSounds, "tune");
    EXPECT_FALSE(cache_.Load(tune)) << "nothing stored yet";
    const AudioClip rendered = Synthesize(tune);
    // Without a looping clip, the flag check after the reload could pass on a flag that was never
    // stored.
    ASSERT_TRUE(rendered.seamlessLoop);
    cache_.Store(tune, rendered);

    const auto back = cache_.Load(tune);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "tune");
    EXPECT_EQ(back->sampleRate, kSynthRate);
    EXPECT_TRUE(back->seamlessLoop);
    // Exact float equality: storing must lose nothing, not even a rounding step.
    EXPECT_EQ(back->samples, rendered.samples);
}

TEST_F(ClipCacheTest, TheFirstLoadStoresEveryClipAndTheNextReadsThem) {
    const ClipLibrary plain = ClipLibrary::LoadFolder(assets());
    const ClipLibrary first = LoadCached();
    EXPECT_EQ(Entries().size(), 3u);
    // A stand-in stored under one definition shows that the next load reads rather than renders.
    const ClipDefinition beep = Definition(kSounds, "beep");
    AudioClip marked = Synthesize(beep);
    // Same length but one constant value, which no rendering of the beep gives. If it comes back
    // from the load, it was read from the file.
    marked.samples.assign(marked.samples.size(), 0.125f);
    cache_.Store(beep, marked);

    const ClipLibrary second = LoadCached();
    EXPECT_EQ(second.Find("beep")->samples, marked.samples);
    // The other two entries were not touched, so here cached, first and uncached loads must agree.
    for (const char* name : {"hiss", "tune"}) {
        EXPECT_EQ(first.Find(name)->samples, plain.Find(name)->samples) << name;
        EXPECT_EQ(second.Find(name)->samples, plain.Find(name)->samples) << name;
        EXPECT_EQ(second.Find(name)->seamlessLoop, plain.Find(name)->seamlessLoop) << name;
    }
}

// The key depends on the parsed definition, so neither spacing nor the order of the members may
// change it.
TEST_F(ClipCacheTest, TheSameDefinitionWrittenAnotherWayIsAHit) {
    const ClipDefinition a = Definition(R"({"sounds": {"beep": {"freq": 440, "volume": 0.5}}})", "beep");
    const ClipDefinition b =
        Definition("{ \"sounds\" : {\n  \"beep\": { \"volume\": 0.5,\n \"freq\": 440 } } }", "beep");
    EXPECT_EQ(ClipCache::Key(a), ClipCache::Key(b));
}

// The two texts are whole definition files, each holding just the clip called name. The label
// becomes part of the test's name, so it must be unique and alphanumeric.
struct Change {
    const char* label;
    const char* before;
    const char* after;
    const char* name;
};

class ClipCacheChange : public ClipCacheTest, public testing::WithParamInterface<Change> {};

// A changed definition must never play the old sound; the stale entry goes.
TEST_P(ClipCacheChange, IsAMissAndReplacesTheOldEntry) {
    const Change& c = GetParam();
    WriteBytes(assets() / "defs.json", c.before);
    LoadCached();
    const auto before = Entries();
    ASSERT_EQ(before.size(), 1u);

    WriteBytes(assets() / "defs.json", c.after);
    const ClipDefinition changed = Definition(c.after, c.name);
    EXPECT_NE(ClipCache::Key(changed), ClipCache::Key(Definition(c.before, c.name)));
    // Checked before the next LoadCached, while the old entry is still in the folder: it must not
    // be taken for the changed clip.
    EXPECT_FALSE(cache_.Load(changed));
    const ClipLibrary library = LoadCached();
    EXPECT_EQ(library.Find(c.name)->samples, Synthesize(changed).samples);
    // Exactly one file, at the new definition's path. An old entry left beside it would let the
    // folder grow with each edit.
    EXPECT_EQ(Entries(), std::vector<fs::path>{cache_.EntryPath(changed)});
}

// Each row changes one thing at a different depth: a plain number, a field inside the envelope,
// the number of layers, and a single note, D4 to E4, in a track's text.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipCacheChange,
    testing::Values(
        Change{"pitch", R"({"sounds": {"beep": {"freq": 440}}})", R"({"sounds": {"beep": {"freq": 441}}})",
               "beep"},
        Change{"nestedField", R"({"sounds": {"beep": {"freq": 440, "envelope": {"release": 0.1}}}})",
               R"({"sounds": {"beep": {"freq": 440, "envelope": {"release": 0.2}}}})", "beep"},
        Change{"addedLayer", R"({"sounds": {"beep": {"freq": 440}}})",
               R"({"sounds": {"beep": {"layers": [{"freq": 440}, {"wave": "noise", "gain": 0.1}]}}})",
               "beep"},
        Change{
            "tuneNotes",
            R"({"music": {"t": {"tempo": 200, "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "C4 D4"}]}}})",
            R"({"music": {"t": {"tempo": 200, "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "C4 E4"}]}}})",
            "t"}),
    [](const auto& info) { return std::string(info.param.label); });

// apply edits the entry's whole file in place, header included.
struct Damage {
    const char* label;
    std::function<void(std::string&)> apply;
};

class ClipCacheDamage : public ClipCacheTest, public testing::WithParamInterface<Damage> {};

// Whatever is left in the file, the launch renders the clip again and heals the entry.
TEST_P(ClipCacheDamage, IsIgnoredAndRebuilt) {
    const ClipDefinition beep = Definition(kSounds, "beep");
    const AudioClip fresh = Synthesize(beep);
    cache_.Store(beep, fresh);
    const fs::path entry = cache_.EntryPath(beep);
    std::string bytes = ReadBytes(entry);
    GetParam().apply(bytes);
    WriteBytes(entry, bytes);

    // Has to come before LoadCached, which writes a good entry over the damaged one.
    EXPECT_FALSE(cache_.Load(beep));
    const ClipLibrary library = LoadCached();
    EXPECT_EQ(library.Find("beep")->samples, fresh.samples);
    const auto healed = cache_.Load(beep);
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->samples, fresh.samples);
}

// The offsets follow the entry's layout: 17 lies in the key, and 40 is the first byte of the body,
// where the rate stands. They must move with any change to the header. Cutting 6 bytes splits a
// sample, while cutting 400 removes exactly 100 four-byte samples, so only a check on the size or
// the checksum can notice. The flipped bit leaves the size right as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipCacheDamage,
    testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                    Damage{"halfAHeader", [](std::string& b) { b.resize(20); }},
                    Damage{"truncated", [](std::string& b) { b.resize(b.size() - 6); }},
                    Damage{"cutToWholeSamples", [](std::string& b) { b.resize(b.size() - 400); }},
                    Damage{"trailingBytes", [](std::string& b) { b += std::string(8, '\0'); }},
                    Damage{"flippedSample", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
                    Damage{"otherMagic", [](std::string& b) { b[0] = 'X'; }},
                    Damage{"otherKey", [](std::string& b) { b[17] ^= 1; }},
                    Damage{"damagedRate", [](std::string& b) { b[40] ^= 1; }},
                    Damage{"noise",
                           [](std::string& b) {
                               // Fills the file with the same bytes on each run and keeps its
                               // length. The product is shifted right by 13 and its low byte kept:
                               // i = 0 gives 0x00, i = 1 gives 0xBB.
                               for (std::size_t i = 0; i < b.size(); ++i)
                                   b[i] = static_cast<char>(i * 2654435761u >> 13);
                           }}),
    [](const auto& info) { return std::string(info.param.label); });

struct Body {
    const char* label;
    std::vector<unsigned char> payload;  // stored with a right header: the checksum passes
    bool reads;
};

// Lays out a body as the cache reads it: four bytes of rate, four of loop flag, then the samples,
// all zero and so valid floats. sampleBytes need not be a multiple of four: 3 gives an 11-byte
// body that ends inside a sample.
std::vector<unsigned char> ClipPayload(std::uint32_t rate, std::uint32_t loop, std::size_t sampleBytes) {
    std::vector<unsigned char> p(8 + sampleBytes, 0);
    std::memcpy(p.data(), &rate, 4);
    std::memcpy(p.data() + 4, &loop, 4);
    return p;
}

class ClipCacheBody : public ClipCacheTest, public testing::WithParamInterface<Body> {};

// An entry whose header is right (its key, its size, its checksum) but whose body describes no clip:
// every count and size is checked against the body before a byte is copied.
TEST_P(ClipCacheBody, IsReadOnlyWhenItsCountsFitItsBody) {
    const ClipDefinition beep = Definition(kSounds, "beep");
    // Writing through CacheFile gives the entry a matching key and checksum, so only the check of
    // the body is left to refuse it.
    ASSERT_TRUE(CacheFile::Write(cache_.EntryPath(beep), ClipCache::Key(beep), GetParam().payload));
    const auto clip = cache_.Load(beep);
    EXPECT_EQ(clip.has_value(), GetParam().reads);
    if (clip) {
        // For the row that reads, 12 bytes less the 8 of the head make one sample.
        EXPECT_EQ(clip->samples.size(), (GetParam().payload.size() - 8) / 4);
    }
    if (!GetParam().reads) {
        // What the game does with it: the clip is rendered again and the entry healed.
        EXPECT_EQ(LoadCached().Find("beep")->samples, Synthesize(beep).samples);
        EXPECT_TRUE(cache_.Load(beep));
    }
}

const auto kRate = static_cast<std::uint32_t>(kSynthRate);
// Only the last row is a clip: the right rate, a flag of 0 or 1, and at least one whole sample. A
// head with no samples is refused like a short one, and otherRate fails on its rate alone, since
// its 8 sample bytes are two whole samples.
INSTANTIATE_TEST_SUITE_P(Table, ClipCacheBody,
                         testing::Values(Body{"nothing", {}, false},
                                         Body{"headOnly", ClipPayload(kRate, 0, 0), false},
                                         Body{"halfAHead", {0x44, 0xac, 0, 0}, false},
                                         Body{"cutSample", ClipPayload(kRate, 0, 3), false},
                                         Body{"otherRate", ClipPayload(22050, 0, 8), false},
                                         Body{"loopFlagTwo", ClipPayload(kRate, 2, 8), false},
                                         Body{"oneSample", ClipPayload(kRate, 1, 4), true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The limit itself passes and one sample more does not. The check is called on the bytes directly,
// so no file of that size is written.
TEST(ClipCacheLimits, MoreSamplesThanAClipHasAreRefusedBeforeACopy) {
    EXPECT_EQ(ClipCache::CheckClipPayload(ClipPayload(kRate, 0, 4 * ClipCache::kMaxSamples)), "");
    EXPECT_EQ(ClipCache::CheckClipPayload(ClipPayload(kRate, 0, 4 * (ClipCache::kMaxSamples + 1))),
              "more samples than a clip has");
    // The longest clip allowed, with its 8-byte head, must also fit the limit of the file layer,
    // or the two limits would contradict each other.
    EXPECT_LE(8 + 4 * ClipCache::kMaxSamples, CacheFile::kMaxEntryBytes);
}

TEST_F(ClipCacheTest, SamplesThatAreNotNumbersAreNeverPlayed) {
    const ClipDefinition beep = Definition(kSounds, "beep");
    AudioClip broken = Synthesize(beep);
    // Not the first sample, so a look at the start of the clip is not enough. The checksum would
    // not help either, being made from the broken samples.
    broken.samples[3] = std::numeric_limits<float>::quiet_NaN();
    cache_.Store(beep, broken);
    EXPECT_FALSE(cache_.Load(beep));
    const ClipLibrary library = LoadCached();
    for (float s : library.Find("beep")->samples) ASSERT_TRUE(std::isfinite(s));
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRendering) {
    // A plain file at the folder's path means that no entry can be created below it.
    WriteBytes(dir_.path() / "cache", "a file where the folder should be");
    const ClipLibrary library = LoadCached();
    EXPECT_EQ(library.Find("tune")->samples, ClipLibrary::LoadFolder(assets()).Find("tune")->samples);
    // The load must leave the file alone and not replace it with a folder.
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / "cache"));
}

// Clip names come from the definition files and may hold separators or dots; used as they are,
// this one would climb out of the cache folder. Only the path is computed here, nothing is
// written.
TEST_F(ClipCacheTest, AnEntryNeverLeavesTheFolder) {
    ClipDefinition odd = Definition(kSounds, "beep");
    odd.name = "../../up/and away";
    EXPECT_EQ(cache_.EntryPath(odd).parent_path(), cache_.folder());
}

}  // namespace
}  // namespace qw
