// The game's own sounds: every one loads, and none is clipped, silent, harsh or overlong.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/signal_measure.hpp"
#include "support/build_paths.hpp"

namespace qw {
namespace {

// The folder is loaded once, on the first call, and the same library then serves every test in
// this process.
const ClipLibrary& Shipped() {
    static const ClipLibrary library = ClipLibrary::LoadFolder(std::string(QW_ASSETS) + "/audio");
    return library;
}

struct ShippedClip {
    const char* name;
    double maxSeconds;
    double maxBrightness;  // Hz, about 1.6 times what each measures today
};

// One test body serves all the clips; the limits that differ from sound to sound travel in the
// parameter.
class ShippedSound : public testing::TestWithParam<ShippedClip> {};

TEST_P(ShippedSound, IsPresentAudibleUnclippedAndNotHarsh) {
    const ShippedClip& c = GetParam();
    const ClipRef clip = Shipped().Find(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->sampleRate, kSynthRate);
    EXPECT_GT(clip->Length(), 0.03);
    EXPECT_LE(clip->Length(), c.maxSeconds);
    EXPECT_LE(test::Peak(clip->samples), 0.95f);
    // Together with the upper limit this keeps the peak between 0.3 and 0.95, while the RMS check
    // below also rejects a clip that has one loud spike and is otherwise near silent.
    EXPECT_GE(test::Peak(clip->samples), 0.3f);
    EXPECT_GT(test::Rms(clip->samples), 0.05);
    EXPECT_LT(test::Brightness(clip->samples, kSynthRate), c.maxBrightness);
    // Starts and ends quietly, so it never clicks.
    EXPECT_LT(std::fabs(clip->samples.front()), 0.05f);
    // A seamless loop runs from its last sample into its first, so its end need not be near zero.
    // Any other clip ends against silence, where a large last sample would be heard as a step.
    if (!clip->seamlessLoop) {
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f);
    }
}

// The last argument names each test after its clip. GoogleTest accepts only letters, digits and
// underscores there, and no name twice, so a clip name with a dash would need converting.
INSTANTIATE_TEST_SUITE_P(
    Game, ShippedSound,
    testing::Values(ShippedClip{"land", 0.6, 450}, ShippedClip{"levelUp", 1.5, 2000},
                    ShippedClip{"speedUp", 1.5, 1600}, ShippedClip{"rockBreak", 0.8, 1400},
                    ShippedClip{"cloudLand", 0.8, 1000}, ShippedClip{"splash", 1.2, 3200},
                    ShippedClip{"carrot", 0.8, 3000}, ShippedClip{"chickenStomp", 0.8, 2000},
                    ShippedClip{"chickenCluck", 1.2, 1800}, ShippedClip{"turtleStomp", 0.8, 450},
                    ShippedClip{"kangaroo", 1.5, 1100}, ShippedClip{"owl", 1.5, 1300},
                    ShippedClip{"whale", 2.5, 550}, ShippedClip{"click", 0.3, 3000},
                    ShippedClip{"toggle", 0.4, 1900}, ShippedClip{"coin", 1.0, 2800},
                    ShippedClip{"musicRun", 60, 800}, ShippedClip{"musicMenu", 60, 1500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedMusic, TheRunTuneLoopsSeamlesslyAfterAtLeastTwentySeconds) {
    const ClipRef run = Shipped().Find("musicRun");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->seamlessLoop);
    EXPECT_GE(run->Length(), 20.0);
    // The seam is no bigger a step than the tune takes anywhere else.
    float largestStep = 0.0f;
    // Starts at 1 because each sample is compared with the one before it.
    for (std::size_t i = 1; i < run->samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(run->samples[i] - run->samples[i - 1]));
    EXPECT_LE(std::fabs(run->samples.front() - run->samples.back()), largestStep);
}

TEST(ShippedMusic, TheRunTunePlaysOnAcrossTheLoopAtTopSpeed) {
    auto device = AudioDevice::Open({.loopback = true});
    const VoiceId music = device->CreateVoice();
    device->SetClip(music, Shipped().Find("musicRun"));
    device->SetLoop(music, true);
    device->SetPitch(music, 2.35f);
    device->Play(music);
    // Raising the pitch shortens the tune: 20 seconds of it would last about 8.5 at 2.35.
    const double loop = Shipped().Find("musicRun")->Length() / 2.35;
    // Stops half a second before the wrap, so a one-second render has the seam near its middle.
    device->Pump(loop - 0.5);
    const auto out = device->Render(44100);  // across the seam
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_LE(test::Peak(out), 0.95f);
    EXPECT_GT(test::Rms(out), 0.03);
}

}  // namespace
}  // namespace qw
