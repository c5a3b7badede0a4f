#include "menu/scr_distortLogoMusic.hpp"

#include <gtest/gtest.h>

#include "menu/menu_audio_fixture.hpp"
#include "platform/audio/audio_low_pass_filter.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/signal_measure.hpp"
#include "platform/core/time.hpp"

namespace qw::test {
namespace {

class LogoMusic : public MenuAudio {
  protected:
    // The logo's music: a looping tone under a low-pass starting at `cutoff` Hz.
    void Build(float cutoff) {
        GameObject& o = engine.world().CreateObject("Music");
        o.SetActive(false);
        auto* source = o.AddComponent<AudioSource>();
        source->clip = Clip("first");
        source->loop = true;
        filter = o.AddComponent<AudioLowPassFilter>();
        filter->cutoffFrequency = cutoff;
        o.AddComponent<scr_distortLogoMusic>();
        o.SetActive(true);
    }
    ~LogoMusic() override { Time::SetTimeScale(1); }
    AudioLowPassFilter* filter = nullptr;
};

TEST_F(LogoMusic, TheCutoffFallsBy650HzASecondOfFrameTime) {
    Build(4000);
    engine.Frame(1.0 / 30);  // its first frame already counts
    EXPECT_NEAR(filter->cutoffFrequency, 4000 - 650.0f / 30, 1e-3);
    for (int i = 1; i < 90; ++i) engine.Frame(1.0 / 30);
    EXPECT_NEAR(filter->cutoffFrequency, 4000 - 650 * 3, 0.05);
    // Paused, frame time is 0 and the music holds its muffle.
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 30);
    EXPECT_NEAR(filter->cutoffFrequency, 4000 - 650 * 3, 0.05);
}

TEST_F(LogoMusic, PastZeroTheCutoffKeepsFallingAndTheMusicIsSilent) {
    Build(1300);
    engine.Frame(1.0 / 30);
    const double before = Rms(Render(0.2));
    EXPECT_GT(before, 0.05) << "the music is heard at the start";
    for (int i = 1; i < 60; ++i) engine.Frame(1.0 / 30);  // two seconds: down to 0
    EXPECT_NEAR(filter->cutoffFrequency, 0, 0.05);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 30);  // and on below it, with no floor
    EXPECT_NEAR(filter->cutoffFrequency, -650, 0.05);
    Render(0.3);  // the device eases gain changes in over a few blocks
    EXPECT_LT(Rms(Render(0.2)), 0.02 * before) << "all but silent";
}

TEST_F(LogoMusic, AFilterOnAnotherObjectIsLeftAlone) {
    GameObject& other = engine.world().CreateObject("Other");
    auto* elsewhere = other.AddComponent<AudioLowPassFilter>();
    elsewhere->cutoffFrequency = 3000;
    engine.world().CreateObject("Logo").AddComponent<scr_distortLogoMusic>();
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 30);
    EXPECT_EQ(elsewhere->cutoffFrequency, 3000);
}

}  // namespace
}  // namespace qw::test
