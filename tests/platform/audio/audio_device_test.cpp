/*
 * Checks the audio device by listening to it: most tests open a loopback device, which mixes on
 * request instead of playing, and measure peak, level and frequency of the samples. The clips are
 * computed sines, so the expected figures follow from amplitude, pitch and volume. Time passes for
 * a device only through Render or Pump, which makes positions and clip ends predictable. Many
 * tests render a short stretch and drop it after a change, so that the change has settled before
 * anything is measured.
 */
#include "platform/audio/audio_device.hpp"

#include <gtest/gtest.h>

#include "support/param_name.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/signal_measure.hpp"

namespace qw {
namespace {

constexpr int kRate = 44100;

ClipRef Tone(float hz, double seconds, float amplitude = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    // The length is rounded down to whole samples: half a second at 44100 Hz is 22050.
    clip->samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return clip;
}

// A mix of a low and a high tone, to see what a filter takes away.
ClipRef LowAndHigh(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // At 0.3 each, the two tones together stay below 0.6 and cannot clip.
        clip->samples[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 200.0f * t) +
                           0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 9000.0f * t);
    }
    return clip;
}

class LoopbackDevice : public testing::Test {
  protected:
    void SetUp() override {
        // Eight sources in all, one of them taken by the voice created next. The tests that fill
        // the pool count on the seven that remain.
        device = AudioDevice::Open({.loopback = true, .sampleRate = kRate, .sources = 8});
        voice = device->CreateVoice();
        ASSERT_TRUE(voice.valid());
    }

    // Rendered output as a copy, since the device reuses its buffer.
    std::vector<float> Render(double seconds) {
        const auto mixed = device->Render(static_cast<int>(seconds * kRate));
        return {mixed.begin(), mixed.end()};
    }

    std::unique_ptr<AudioDevice> device;
    VoiceId voice;
};

TEST_F(LoopbackDevice, IsALoopbackDeviceAtTheAskedRate) {
    EXPECT_TRUE(device->IsLoopback());
    EXPECT_EQ(device->SampleRate(), kRate);
    EXPECT_EQ(device->DeviceName(), "loopback");
}

TEST_F(LoopbackDevice, PlaysAClipAtItsLevel) {
    device->SetClip(voice, Tone(441, 1.0));
    device->Play(voice);
    const auto out = Render(0.5);
    EXPECT_NEAR(test::Peak(out), 0.5, 0.02);
    EXPECT_NEAR(test::CrossingFrequency(out, kRate), 441, 5);
}

class Pitch : public LoopbackDevice, public testing::WithParamInterface<float> {};

TEST_P(Pitch, ScalesTheFrequency) {
    // At the highest pitch of 2.35 the two-second clip still lasts about 0.85 s, longer than the
    // 0.4 s rendered.
    device->SetClip(voice, Tone(300, 2.0));
    device->SetPitch(voice, GetParam());
    device->Play(voice);
    // The tolerance grows with the pitch: at 2.0 the tone must lie within 12 Hz of 600.
    EXPECT_NEAR(test::CrossingFrequency(Render(0.4), kRate), 300 * GetParam(), 6 * GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rates, Pitch, testing::Values(0.85f, 1.0f, 2.0f, 2.35f), [](const auto& info) {
    return std::string("pitch_") + test::NumberName(info.param);
});

TEST_F(LoopbackDevice, PitchTwoPlaysTheClipInHalfTheTime) {
    // One second at double speed lasts 0.5 s, so the voice still plays at 0.45 s and has ended by
    // 0.55 s.
    device->SetClip(voice, Tone(300, 1.0));
    device->SetPitch(voice, 2.0f);
    device->Play(voice);
    Render(0.45);
    EXPECT_TRUE(device->IsPlaying(voice));
    Render(0.1);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(LoopbackDevice, MasterVolumeScalesEverythingAndZeroIsSilence) {
    device->SetClip(voice, Tone(440, 2.0));
    device->Play(voice);
    device->SetMasterVolume(0.5f);
    EXPECT_NEAR(test::Peak(Render(0.2)), 0.25, 0.02);
    device->SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(device->MasterVolume(), 0.0f);
    // A one-shot started while the master volume is 0 has to be silent as well.
    device->PlayOneShot(voice, Tone(660, 0.5), 1.0f);
    Render(0.05);  // let the mixer's volume ramp settle
    EXPECT_EQ(test::Peak(Render(0.2)), 0.0f);
    EXPECT_TRUE(device->IsPlaying(voice));  // muted, not stopped
}

// Calls reach OpenAL at the next hand-off (a mix here): what a run of calls between two hand-offs
// leaves is what plays, and a voice reads as playing from the call on.
struct CallsBetweenHandOffs {
    const char* name;
    std::vector<const char*> calls;  // "play", "stop", "clip" (a new clip, which stops the voice)
    bool playing;
};

class HandOff : public LoopbackDevice, public testing::WithParamInterface<CallsBetweenHandOffs> {};

TEST_P(HandOff, TheLastCallWinsAndIsReadBackAtOnce) {
    device->SetClip(voice, Tone(441, 2.0));
    device->Play(voice);
    // The voice is already sounding when the calls begin, which is why the case without calls
    // expects it to go on.
    Render(0.1);  // sounding, and told so
    // Held as std::string so that the comparisons below look at the text and not at the pointers.
    for (const std::string call : GetParam().calls) {
        if (call == "play") device->Play(voice);
        if (call == "stop") device->Stop(voice);
        if (call == "clip") device->SetClip(voice, Tone(330, 2.0));
    }
    EXPECT_EQ(device->IsPlaying(voice), GetParam().playing) << "before the hand-off";
    const auto out = Render(0.2);
    EXPECT_EQ(device->IsPlaying(voice), GetParam().playing) << "after it";
    // A sounding tone peaks near 0.5, so 0.1 separates playing from stopped with a wide margin.
    EXPECT_EQ(test::Peak(out) > 0.1f, GetParam().playing);
}

// The same two calls in opposite order give opposite results, so an implementation that merely
// notes that both happened fails one of the cases.
INSTANTIATE_TEST_SUITE_P(Calls, HandOff,
                         testing::Values(CallsBetweenHandOffs{"none", {}, true},
                                         CallsBetweenHandOffs{"stop", {"stop"}, false},
                                         CallsBetweenHandOffs{"play_then_stop", {"play", "stop"}, false},
                                         CallsBetweenHandOffs{"stop_then_play", {"stop", "play"}, true},
                                         CallsBetweenHandOffs{"new_clip", {"clip"}, false},
                                         CallsBetweenHandOffs{"new_clip_then_play", {"clip", "play"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopbackDevice, APlayAskedForAgainStartsOverAtTheHandOff) {
    device->SetClip(voice, Tone(441, 0.3));
    device->Play(voice);
    Render(0.2);
    // The first 0.2 s must not count any more: after another 0.2 s the position reads 0.2, not
    // 0.4.
    device->Play(voice);
    Render(0.2);
    EXPECT_TRUE(device->IsPlaying(voice)) << "0.4 s into a 0.3 s clip only if it started over";
    EXPECT_NEAR(device->PlaybackPosition(voice), 0.2, 0.02);
}

TEST_F(LoopbackDevice, VoiceVolumeScalesItsSource) {
    device->SetClip(voice, Tone(440, 2.0));
    device->SetVolume(voice, 0.25f);
    device->Play(voice);
    // The clip's amplitude of 0.5 times the volume of 0.25 gives 0.125.
    EXPECT_NEAR(test::Peak(Render(0.2)), 0.125, 0.01);
}

TEST_F(LoopbackDevice, ALowerCutoffLowersHighFrequencyEnergy) {
    device->SetClip(voice, LowAndHigh(3.0));
    device->SetLoop(voice, true);
    device->Play(voice);
    std::vector<double> brightness;
    // The cutoffs run from high to low, because each reading is compared with the one before it
    // and must be at least a tenth lower.
    for (float cutoff : {22000.0f, 8000.0f, 3000.0f, 1000.0f}) {
        device->SetLowPassCutoff(voice, cutoff);
        EXPECT_FLOAT_EQ(device->LowPassCutoff(voice), cutoff);
        Render(0.05);
        brightness.push_back(test::DifferenceRms(Render(0.2)));
    }
    for (std::size_t i = 1; i < brightness.size(); ++i)
        EXPECT_LT(brightness[i], brightness[i - 1] * 0.9) << i;
    // The low tone survives a 1 kHz cutoff.
    EXPECT_GT(test::Rms(Render(0.2)), 0.15);
}

TEST_F(LoopbackDevice, ACutoffSweptToZeroEndsInSilence) {
    device->SetClip(voice, LowAndHigh(1.0));
    // Only 0.25 s of a looping one-second clip is rendered, so the silence comes from the filter
    // and not from the clip's end.
    device->SetLoop(voice, true);
    device->Play(voice);
    device->SetLowPassCutoff(voice, 0.0f);
    Render(0.05);
    EXPECT_LT(test::Peak(Render(0.2)), 1e-3);
}

TEST_F(LoopbackDevice, AStoppedSourceIsSilentOneShotsIncluded) {
    device->SetClip(voice, Tone(440, 2.0));
    device->Play(voice);
    device->PlayOneShot(voice, Tone(880, 2.0), 1.0f);
    // Either tone alone peaks at 0.5, so a higher peak shows that the clip and the one-shot are
    // both sounding.
    EXPECT_GT(test::Peak(Render(0.1)), 0.5);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(device->ActiveOneShots(), 0);
    // A short stretch is dropped first, because the next check demands exact zeros.
    Render(0.02);
    EXPECT_EQ(test::Peak(Render(0.2)), 0.0f);
}

TEST_F(LoopbackDevice, AFinishedClipStopsByItself) {
    device->SetClip(voice, Tone(440, 0.1));
    device->Play(voice);
    // Pump moves the device on without handing back samples; 0.15 s is enough to pass the end of
    // the 0.1 s clip.
    device->Pump(0.15);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(test::Peak(Render(0.1)), 0.0f);
}

TEST_F(LoopbackDevice, ALoopingClipKeepsRepeating) {
    // A whole number of cycles, so the loop is seamless and the output periodic.
    const ClipRef clip = Tone(441, 0.1);
    device->SetClip(voice, clip);
    device->SetLoop(voice, true);
    device->Play(voice);
    const auto out = Render(1.0);
    EXPECT_TRUE(device->IsPlaying(voice));
    // Only the second half second is measured. A sine of amplitude 0.5 has an RMS of 0.5 /
    // sqrt(2), about 0.354.
    EXPECT_NEAR(test::Rms(std::span(out).subspan(kRate / 2)), 0.5 / std::sqrt(2.0), 0.01);
    const std::size_t period = clip->samples.size();
    // Samples one clip length apart must match. The step of 997 spreads the probes over the output
    // without testing every sample.
    for (std::size_t i = 0; i + period < out.size(); i += 997)
        ASSERT_NEAR(out[i + period], out[i], 1e-4) << i;
    // The position is counted within the clip, so after a full second it still lies within the
    // clip's 0.1 s.
    EXPECT_NEAR(device->PlaybackPosition(voice), 0.0, 0.1 + 1e-3);
}

TEST_F(LoopbackDevice, PlayStartsOverAndSetClipStops) {
    device->SetClip(voice, Tone(440, 1.0));
    device->Play(voice);
    Render(0.5);
    device->Play(voice);
    // Read before the next mix: the position is back at the start as soon as Play returns,
    // although half a second has sounded.
    EXPECT_LT(device->PlaybackPosition(voice), 0.01);
    device->SetClip(voice, Tone(220, 1.0));
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(LoopbackDevice, OneShotsOverlapAtTheVoicePitchAndVolume) {
    // Two one-shots of amplitude 0.2 at volume 0.5 add up to 0.2, and pitch 2 turns 400 Hz into
    // 800.
    const ClipRef tone = Tone(400, 1.0, 0.2f);
    device->SetVolume(voice, 0.5f);
    device->SetPitch(voice, 2.0f);
    device->PlayOneShot(voice, tone, 1.0f);
    device->PlayOneShot(voice, tone, 1.0f);
    EXPECT_EQ(device->ActiveOneShots(), 2);
    const auto out = Render(0.2);
    EXPECT_NEAR(test::Peak(out), 0.2, 0.01);  // two in phase at half volume
    EXPECT_NEAR(test::CrossingFrequency(out, kRate), 800, 10);
    EXPECT_FALSE(device->IsPlaying(voice));  // the voice's own clip never started
}

TEST_F(LoopbackDevice, OneShotsBeyondThePoolReplaceTheOldest) {
    const ClipRef tone = Tone(400, 1.0, 0.01f);
    for (int i = 0; i < 20; ++i) device->PlayOneShot(voice, tone, 1.0f);
    EXPECT_EQ(device->ActiveOneShots(), 7);  // 8 sources, one held by the voice
    // The pump outlasts the one-second clips, so the pool must be empty again afterwards.
    device->Pump(1.1);
    EXPECT_EQ(device->ActiveOneShots(), 0);
}

TEST_F(LoopbackDevice, VoicesRunOutAndReleasedHandlesGoStale) {
    std::vector<VoiceId> voices;
    // Running out is reported by an invalid handle, not by an exception, and that is what ends the
    // loop.
    for (VoiceId v = device->CreateVoice(); v.valid(); v = device->CreateVoice()) voices.push_back(v);
    EXPECT_EQ(voices.size(), 7u);

    device->ReleaseVoice(voice);
    // Calls through a released handle must have no effect; the silence at the end confirms it.
    device->SetClip(voice, Tone(440, 1.0));
    device->Play(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    const VoiceId again = device->CreateVoice();
    EXPECT_TRUE(again.valid());
    // The slot is used again under a new generation, which is how the device tells the old handle
    // from the new one.
    EXPECT_EQ(again.index, voice.index);
    EXPECT_NE(again.generation, voice.generation);
    EXPECT_EQ(test::Peak(Render(0.1)), 0.0f);
}

TEST_F(LoopbackDevice, PumpingFrameByFrameKeepsTime) {
    device->SetClip(voice, Tone(440, 0.5));
    device->Play(voice);
    // Fourteen frames make about 0.467 s, inside the 0.5 s clip, and sixteen make about 0.533 s.
    // The check skips the fifteenth, which falls right on the clip's end.
    for (int frame = 0; frame < 14; ++frame) device->Pump(1.0 / 30.0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Pump(1.0 / 30.0);
    device->Pump(1.0 / 30.0);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST(AudioDevice, OpensSomethingWithoutNoiseOnStandardError) {
    // With logging switched on through the environment, OpenAL's own output would fail the test,
    // so it is skipped unless the level is 0.
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr && std::string(std::getenv("ALSOFT_LOGLEVEL")) != "0")
        GTEST_SKIP() << "OpenAL logging was asked for";
    // Capturing starts before the device opens, so messages from opening it count too.
    testing::internal::CaptureStderr();
    // No loopback is asked for here, unlike in the other tests.
    auto device = AudioDevice::Open();
    const VoiceId voice = device->CreateVoice();
    device->SetClip(voice, Tone(440, 0.1));
    device->Play(voice);
    device->Pump(0.2);
    const std::string noise = testing::internal::GetCapturedStderr();
    EXPECT_EQ(noise, "");
    EXPECT_TRUE(voice.valid());
    EXPECT_FALSE(device->DeviceName().empty());
}

TEST(AudioDevice, TwoDevicesMixIndependently) {
    auto a = AudioDevice::Open({.loopback = true});
    auto b = AudioDevice::Open({.loopback = true});
    const VoiceId va = a->CreateVoice();
    a->SetClip(va, Tone(440, 1.0));
    a->Play(va);
    // The idle device is rendered while the other has a tone waiting, so state shared between them
    // would be heard here.
    EXPECT_EQ(test::Peak(b->Render(4410)), 0.0f);
    EXPECT_GT(test::Peak(a->Render(4410)), 0.4f);
}

}  // namespace
}  // namespace qw
