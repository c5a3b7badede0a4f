/*
 * Checks when an AudioSystem makes its clips and what a caller sees before they are all there. The
 * fixture writes one sound and one tune to a temporary folder, and a case then calls Start, asks
 * by Find, by a waking AudioSource or by running frames, and reads clipsReady. In the default mode
 * one lookup brings in the whole set; on demand it makes just the clip asked for. A ClipLibrary
 * loaded straight from the same folder gives the expected lengths.
 */
#include "platform/audio/audio_system.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/config_error.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

AudioClipAsset Clip(const std::string& name) {
    AudioClipAsset c;
    c.name = name;
    return c;
}

// A game folder with a sound and a tune; each case starts its own engine on it.
class AudioSystemRendering : public testing::Test {
  protected:
    AudioSystemRendering() {
        Registry::RegisterQueued();
        std::filesystem::create_directories(assets_.path() / "audio");
        assets_.Write("audio/defs.json", R"({"sounds": {"beep": {"freq": 440, "envelope": {"hold": 0.3}}},
            "music": {"tune": {"tempo": 240, "instruments": {"i": {}},
                               "tracks": [{"instrument": "i", "notes": "C4 E4 G4 r"}]}}})");
    }
    // Kept out of the constructor so that a case can add files first and can catch what the start
    // throws. The engine takes over the system, so the reference is good only while engine_ lives.
    AudioSystem& Start(bool onDemand = false) {
        return engine_.AddSystem(
            std::make_unique<AudioSystem>(engine_, AudioSystemOptions{.loopback = true,
                                                                      .sources = 4,
                                                                      .clipCache = assets_.path() / "cache",
                                                                      .clipsOnDemand = onDemand}));
    }

    // Must stay above engine_, whose initializer reads its path. Both are built before the
    // constructor body runs, so the engine is created while the folder still lacks its audio
    // files.
    test::TempDir assets_;
    Engine engine_{EngineOptions{.assets = assets_.path()}};
};

// The samples are made aside, but nothing that asks for a clip ever sees it missing.
TEST_F(AudioSystemRendering, TheFirstLookupWaitsForTheSamples) {
    AudioSystem& audio = Start();
    EXPECT_FALSE(audio.clipsReady()) << "nothing has needed a clip yet";
    // Asked before any Find, so the answer cannot depend on a lookup having brought the samples
    // in.
    EXPECT_TRUE(engine_.assets().Has("clip", "beep")) << "a scene can be checked meanwhile";
    EXPECT_FALSE(engine_.assets().Has("clip", "boop"));

    const ClipRef& beep = audio.Find(Clip("beep"));
    ASSERT_NE(beep, nullptr);
    EXPECT_TRUE(audio.clipsReady());
    const ClipLibrary direct = ClipLibrary::LoadFolder(assets_.path() / "audio");
    // Lengths are compared, not samples: the system's clip has given its samples up, and its frame
    // count has to survive that.
    EXPECT_EQ(beep->FrameCount(), direct.Find("beep")->FrameCount());
    EXPECT_EQ(audio.Find(Clip("tune"))->FrameCount(), direct.Find("tune")->FrameCount());
    EXPECT_TRUE(beep->samples.empty()) << "the device holds its own copy, so ours is let go";
    EXPECT_TRUE(std::filesystem::is_directory(assets_.path() / "cache")) << "and kept for the next launch";
}

// A source that plays as it wakes, while the samples are still being made, sounds from its start.
TEST_F(AudioSystemRendering, ASoundAskedForEarlyPlaysFromItsStart) {
    AudioSystem& audio = Start();
    GameObject& o = engine_.world().CreateObject("speaker");
    // Inactive while it is set up, so that the source does not wake before it has its clip.
    o.SetActive(false);
    auto* source = o.AddComponent<AudioSource>();
    source->clip = Clip("beep");
    o.SetActive(true);
    // The case itself never calls Find, so it was the waking source that brought the clips in.
    EXPECT_TRUE(audio.clipsReady());
    EXPECT_TRUE(source->isPlaying());
    engine_.Frame(1.0 / 30.0);
    EXPECT_TRUE(source->isPlaying()) << "the beep lasts longer than a frame";
}

TEST_F(AudioSystemRendering, AreInByTheEndOfTheFirstFrameAtTheLatest) {
    AudioSystem& audio = Start();
    // No lookup and no source here: the frame alone has to bring the clips in.
    engine_.Frame(1.0 / 30.0);
    EXPECT_TRUE(audio.clipsReady()) << "no later frame may wait for them";
}

// On demand (the browser's start): a clip is made when first asked for, whole, and the first frame
// makes nothing else; the later frames make the rest.
TEST_F(AudioSystemRendering, OnDemandMakesAClipWhenAskedAndTheRestAfterTheFirstFrame) {
    AudioSystem& audio = Start(/*onDemand=*/true);
    const ClipLibrary direct = ClipLibrary::LoadFolder(assets_.path() / "audio");
    GameObject& o = engine_.world().CreateObject("speaker");
    o.SetActive(false);
    auto* source = o.AddComponent<AudioSource>();
    source->clip = Clip("beep");
    o.SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "a sound asked for before it is made plays at once";
    const ClipRef& beep = audio.Find(Clip("beep"));
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->FrameCount(), direct.Find("beep")->FrameCount());
    EXPECT_TRUE(beep->samples.empty()) << "the device holds its own copy";
    // An unknown name gives null even while other clips are still to be made.
    EXPECT_EQ(audio.Find(Clip("boop")), nullptr);

    engine_.Frame(1.0 / 30.0);
    EXPECT_FALSE(audio.clipsReady()) << "the first frame does not wait for the tune it does not play";
    EXPECT_FALSE(std::filesystem::exists(assets_.path() / "cache")) << "nor does it read or write the cache";
    // Stops after ten frames, so clips that never arrive fail the next check instead of hanging
    // the run.
    for (int i = 0; i < 10 && !audio.clipsReady(); ++i) engine_.Frame(1.0 / 30.0);
    EXPECT_TRUE(audio.clipsReady()) << "the later frames make the rest";
    // Find would make the tune by itself in this mode, which is why clipsReady is checked before
    // it.
    EXPECT_EQ(audio.Find(Clip("tune"))->FrameCount(), direct.Find("tune")->FrameCount());
    EXPECT_EQ(audio.clips().size(), direct.size());
}

TEST_F(AudioSystemRendering, OnDemandAllClipsAskedForAtOnceAreEveryClip) {
    AudioSystem& audio = Start(/*onDemand=*/true);
    // Asking for the whole library has to make both clips first; clipsReady is read only
    // afterwards.
    EXPECT_EQ(audio.clips().size(), 2u);
    EXPECT_TRUE(audio.clipsReady());
    EXPECT_NE(audio.Find(Clip("tune")), nullptr);
}

TEST_F(AudioSystemRendering, ANameDefinedTwiceStopsTheLaunchAtOnce) {
    // Names must be unique across the files of the folder, not just within one. Written before
    // Start, since the error has to come from the start and not from a later lookup.
    assets_.Write("audio/more.json", R"({"sounds": {"beep": {"freq": 880}}})");
    try {
        Start();
        FAIL() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("'beep'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qw
