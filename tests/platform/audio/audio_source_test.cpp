/*
 * Tests the audio source component together with the audio system that gives sources their voices,
 * using a real engine and a loopback device. A test spawns a source, sets its fields and calls
 * Play or PlayOneShot, then renders and measures what comes out. Changes made to a source, filter
 * or listener while a sound plays are followed by an engine frame before the measurement, because
 * that is when they are passed on. The number of voices in use shows whether finished or silenced
 * sources have given theirs back. The final test builds audio systems from a folder on disk
 * instead.
 */
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/assets/config_error.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_low_pass_filter.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/signal_measure.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "support/allocation_counter.hpp"
#include "support/temp_dir.hpp"

namespace qw {
namespace {

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 30.0;

AudioClip Tone(const std::string& name, float hz, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return clip;
}

// A low and a high tone together, to hear what a filter takes away.
AudioClip LowAndHigh(const std::string& name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        clip.samples[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 200.0f * t) +
                          0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 9000.0f * t);
    }
    return clip;
}

// Carries a name and no samples; the sound is found by that name among the clips given to the
// audio system.
AudioClipAsset Clip(const std::string& name) {
    AudioClipAsset c;
    c.name = name;
    return c;
}

class AudioSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        qw::Registry::RegisterQueued();
        // The listener volume is static and shared by all the tests, so it is set to full here and
        // again in TearDown, even after a test that muted it.
        AudioListener::volume = 1.0f;
        ClipLibrary clips;
        clips.Add(Tone("tone300", 300, 3.0), "test");
        clips.Add(Tone("blip", 1000, 0.05), "test");
        clips.Add(LowAndHigh("bright", 3.0), "test");
        // The engine owns the system, and this pointer only borrows it, so it is good for as long
        // as the fixture's engine lives.
        audio = &engine.AddSystem(std::make_unique<AudioSystem>(
            engine, std::move(clips),
            AudioSystemOptions{.loopback = true, .sampleRate = kRate, .sources = 8}));
    }
    void TearDown() override { AudioListener::volume = 1.0f; }

    // A source on a new object, set up before it wakes.
    AudioSource& Spawn(const std::string& clip, bool playOnAwake = false, bool active = true) {
        GameObject& o = engine.world().CreateObject("speaker");
        // An active object would enable the new source at once, before its clip and playOnAwake
        // are set. With active left false the object stays asleep, and the caller decides when it
        // wakes.
        o.SetActive(false);
        auto* source = o.AddComponent<AudioSource>();
        source->clip = Clip(clip);
        source->playOnAwake = playOnAwake;
        if (active) o.SetActive(true);
        return *source;
    }

    std::vector<float> Render(double seconds) {
        // Goes straight to the device and runs no engine frame. The samples are copied out so that
        // two renders can be compared.
        const auto mixed = audio->device().Render(static_cast<int>(seconds * kRate));
        return {mixed.begin(), mixed.end()};
    }

    Engine engine;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipAndRegistersTheClipKind) {
    EXPECT_TRUE(engine.assets().Has("clip", "tone300"));
    EXPECT_FALSE(engine.assets().Has("clip", "nothing"));
    AudioSource& source = Spawn("tone300");
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const auto out = Render(0.3);
    EXPECT_NEAR(test::Peak(out), 0.5, 0.03);
    EXPECT_NEAR(test::CrossingFrequency(out, kRate), 300, 6);
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingDoublesTheFrequency) {
    AudioSource& source = Spawn("tone300");
    source.Play();
    engine.Frame(kFrame);
    const double before = test::CrossingFrequency(Render(0.3), kRate);
    source.pitch = 2.0f;
    // Passes the new pitch to the voice that is already playing; the sound goes on and is not
    // started again.
    engine.Frame(kFrame);
    const double after = test::CrossingFrequency(Render(0.3), kRate);
    EXPECT_NEAR(before, 300, 6);
    EXPECT_NEAR(after, 600, 10);
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverythingAndZeroIsSilence) {
    AudioSource& source = Spawn("tone300");
    source.volume = 0.8f;
    source.Play();
    AudioListener::volume = 0.5f;
    engine.Frame(kFrame);
    // The clip's peak of 0.5, the source's 0.8 and the listener's 0.5 multiply to 0.2.
    EXPECT_NEAR(test::Peak(Render(0.2)), 0.5 * 0.8 * 0.5, 0.02);
    AudioListener::volume = 0.0f;
    engine.Frame(kFrame);
    EXPECT_EQ(test::Peak(Render(0.2)), 0.0f);
    // A one-shot started while muted gets no frame before it is measured, so it must be silent
    // from its first sample.
    source.PlayOneShot(Clip("tone300"), 1.0f);
    EXPECT_EQ(test::Peak(Render(0.2)), 0.0f);
    AudioListener::volume = 1.0f;
    engine.Frame(kFrame);
    // Nothing calls Play again here: the sound went on unheard while muted and returns with the
    // volume.
    EXPECT_GT(test::Peak(Render(0.2)), 0.3f);
}

TEST_F(AudioSourceTest, LowerCutoffTakesAwayTheHighTones) {
    AudioSource& source = Spawn("bright");
    auto* filter = source.gameObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 22000.0f;
    source.Play();
    engine.Frame(kFrame);
    // The reference for the checks below: at 22000 Hz the filter leaves both tones, 200 and 9000
    // Hz, in place.
    const auto open = Render(0.3);
    filter->cutoffFrequency = 800.0f;
    engine.Frame(kFrame);
    const auto dulled = Render(0.3);
    // The low tone stays, so loudness falls much less than the high-frequency energy.
    EXPECT_LT(test::DifferenceRms(dulled), 0.4 * test::DifferenceRms(open));
    EXPECT_GT(test::Rms(dulled), 0.4 * test::Rms(open));
    // A disabled filter lets everything through again; a cutoff swept below zero goes quiet.
    filter->SetEnabled(false);
    engine.Frame(kFrame);
    EXPECT_NEAR(test::DifferenceRms(Render(0.3)), test::DifferenceRms(open), 0.1 * test::DifferenceRms(open));
    filter->SetEnabled(true);
    // A negative cutoff has to act like a very low one, bringing the loudness under a tenth of the
    // reference, and not switch the filter off.
    filter->cutoffFrequency = -500.0f;
    engine.Frame(kFrame);
    EXPECT_LT(test::Rms(Render(0.3)), 0.1 * test::Rms(open));
}

// The actions are plain function pointers, so the lambdas in the table cannot capture and must
// reach everything through the source.
struct SilenceCase {
    const char* name;
    void (*act)(AudioSource&);
};

TEST_F(AudioSourceTest, SilentOnceStoppedDisabledInactiveOrDestroyed) {
    const SilenceCase cases[] = {
        {"stopped", [](AudioSource& s) { s.Stop(); }},
        {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object inactive", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"parent inactive",
         [](AudioSource& s) {
             // Only the new parent is switched off; the source and its own object are left as they
             // were, so the silence has to come down from above.
             GameObject& parent = s.gameObject().world().CreateObject("parent");
             s.gameObject().world().Reparent(s.gameObject(), &parent);
             parent.SetActive(false);
         }},
        {"destroyed", [](AudioSource& s) { Destroy(s.gameObject()); }},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = Spawn("tone300");
        source.Play();
        source.PlayOneShot(Clip("tone300"), 1.0f);
        engine.Frame(kFrame);
        // Makes sure there is sound to begin with, or the silence checked below would prove
        // nothing.
        ASSERT_GT(test::Peak(Render(0.1)), 0.3f);
        c.act(source);
        // The change shows after one more frame. The source is not touched again from here, as in
        // the last case its object has been destroyed.
        engine.Frame(kFrame);
        EXPECT_EQ(test::Peak(Render(0.2)), 0.0f);
        // Silence is not enough: the voice has to be returned as well, or silenced sources would
        // slowly use up the pool.
        EXPECT_EQ(audio->voicesInUse(), 0);
        // Clears the speaker and any parent, so the next case starts with no source or voice left
        // over.
        engine.world().DestroyAllSceneObjects();
        engine.Frame(kFrame);
    }
}

TEST_F(AudioSourceTest, PlaysOnEnableWhenAskedEachTimeItIsEnabled) {
    AudioSource& quiet = Spawn("tone300", /*playOnAwake=*/false);
    EXPECT_FALSE(quiet.isPlaying());
    AudioSource& eager = Spawn("tone300", /*playOnAwake=*/true, /*active=*/false);
    EXPECT_FALSE(eager.isPlaying());
    // Enabling starts the sound at once, with no frame in between, and the second round below
    // shows that this happens on every enabling, not just the first.
    eager.gameObject().SetActive(true);
    EXPECT_TRUE(eager.isPlaying());
    eager.gameObject().SetActive(false);
    EXPECT_FALSE(eager.isPlaying());
    eager.gameObject().SetActive(true);
    EXPECT_TRUE(eager.isPlaying());
    // A disabled source does not play when asked.
    eager.SetEnabled(false);
    eager.Play();
    EXPECT_FALSE(eager.isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysAtTheSourceVolumeTimesItsOwn) {
    // The source has no clip of its own, which does not keep it from playing one-shots.
    AudioSource& source = Spawn("");
    source.volume = 0.5f;
    source.PlayOneShot(Clip("tone300"), 0.6f);
    EXPECT_FALSE(source.isPlaying());  // the one-shot is not the source's own clip
    // The clip's 0.5, the source's 0.5 and the one-shot's 0.6 multiply to 0.15.
    EXPECT_NEAR(test::Peak(Render(0.2)), 0.5 * 0.5 * 0.6, 0.02);
    // Missing or empty clips are ignored.
    source.PlayOneShot(Clip("nothing"), 1.0f);
    source.PlayOneShot(AudioClipAsset{}, 1.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndPlayStartsTheNew) {
    AudioSource& source = Spawn("tone300");
    source.Play();
    source.clip = Clip("bright");
    engine.Frame(kFrame);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    // Neighbouring samples of the old 300 Hz tone differ by at most about 0.021, so only the 9000
    // Hz part of the new clip can lift this figure above 0.1.
    EXPECT_GT(test::DifferenceRms(Render(0.2)), 0.1);
}

TEST_F(AudioSourceTest, FinishedSoundsGiveTheirVoicesBack) {
    // Twenty sources on a pool of eight, one short blip each, one after another.
    std::vector<AudioSource*> sources;
    // All twenty exist at once with only eight sources in the pool, so a source must not hold a
    // voice while it is idle.
    for (int i = 0; i < 20; ++i) sources.push_back(&Spawn("blip"));
    for (AudioSource* source : sources) {
        source->Play();
        // Fails at the first source that gets no voice, which is what would happen if earlier ones
        // kept theirs.
        ASSERT_TRUE(source->isPlaying());
        // Two frames make about 0.067 seconds, longer than the 0.05 second blip, so it has ended
        // before the next source plays.
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }
    engine.Frame(kFrame);
    EXPECT_EQ(audio->voicesInUse(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlaying) {
    AudioSource& source = Spawn("blip");
    source.loop = true;
    source.Play();
    // Ten frames are about a third of a second, more than six passes of the blip.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(source.isPlaying());
    source.loop = false;
    // With looping off the current pass may still play out; three frames, 0.1 seconds, are twice
    // the blip's length.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButNotTheSound) {
    AudioSource& source = Spawn("tone300");
    source.pitch = 1.5f;
    source.Play();
    GameObject& copy = Instantiate(source.gameObject(), {}, Quaternion::identity());
    auto* twin = copy.GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FLOAT_EQ(twin->pitch, 1.5f);
    EXPECT_FALSE(twin->isPlaying());
    // Stopping the silent copy must leave the original playing, which would fail if the copy had
    // taken over the original's voice.
    twin->Stop();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, SteadyPlayAllocatesNothing) {
    AudioSource& music = Spawn("tone300");
    music.loop = true;
    music.Play();
    AudioSource& effects = Spawn("blip");
    // Runs a few frames before counting starts, so that memory set aside on first use does not
    // count.
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    test::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) {
        // The pitch differs in every frame, from 1.0 up to 1.59, so passing on a changed value is
        // covered and not just the idle case.
        music.pitch = 1.0f + 0.01f * static_cast<float>(i);
        effects.Play();
        // The clip name is built inside the counted loop. A four-letter name fits a string's
        // inline buffer in the common standard libraries, while a long one would allocate and fail
        // the test by itself.
        effects.PlayOneShot(Clip("blip"), 0.5f);
        engine.Frame(kFrame);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(AudioSystemClips, ComeFromTheAudioFolderWhichMayBeMissingButNotBroken) {
    test::TempDir assets;
    {
        // The folder for assets exists but has no "audio" in it, which gives an empty library and
        // no error.
        Engine engine(EngineOptions{.assets = assets.path()});
        AudioSystem audio(engine, AudioSystemOptions{.loopback = true, .sources = 4});
        EXPECT_EQ(audio.clips().size(), 0u);
    }
    std::filesystem::create_directories(assets.path() / "audio");
    // Clip names come from the keys under "sounds", so this file adds "beep" and nothing called
    // "ok".
    assets.Write("audio/ok.json", R"({"sounds": {"beep": {"wave": "sine", "freq": 440, "duration": 0.1}}})");
    {
        Engine engine(EngineOptions{.assets = assets.path()});
        AudioSystem audio(engine, AudioSystemOptions{.loopback = true, .sources = 4});
        EXPECT_TRUE(engine.assets().Has("clip", "beep"));
        EXPECT_FALSE(engine.assets().Has("clip", "ok"));  // a file of clips is not a clip
    }
    // The good file from before is still there, so one bad file is enough to make the constructor
    // throw, rather than being skipped.
    assets.Write("audio/broken.json", R"({"sounds": {"bad": {"wave": "kazoo"}}})");
    Engine engine(EngineOptions{.assets = assets.path()});
    EXPECT_THROW(AudioSystem(engine, AudioSystemOptions{.loopback = true, .sources = 4}), ConfigError);
}

}  // namespace
}  // namespace qw
