/*
 * Gives audio tests an engine whose AudioSystem mixes into a loopback device, so that a test can
 * play a clip and examine the resulting samples. The constructor fills a clip library with three
 * generated tones and hands it to the audio system; Clip makes a reference to one by name, and
 * Render pulls the mixed output. The tones differ in frequency, so the output shows which one is
 * playing.
 */
#pragma once
// An engine with a silent sound device whose output tests can read, and a few plain tones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"

namespace qw::test {

class MenuAudio : public ::testing::Test {
  protected:
    static constexpr int kRate = 44100;

    MenuAudio() {
        Registry::RegisterQueued();
        ClipLibrary clips;
        for (const auto& [name, hz] : {std::pair{"first", 300.0f}, {"second", 400.0f}, {"third", 500.0f}})
            clips.Add(Tone(name, hz), "test");
        audio = &engine.AddSystem(std::make_unique<AudioSystem>(
            engine, std::move(clips),
            AudioSystemOptions{.loopback = true, .sampleRate = kRate, .sources = 8}));
    }

    static AudioClipAsset Clip(const std::string& name) {
        AudioClipAsset c;
        c.name = name;
        return c;
    }
    std::vector<float> Render(double seconds) {
        // Half a second asks for 22050; a fraction of a sample is cut off.
        const auto mixed = audio->device().Render(static_cast<int>(seconds * kRate));
        return {mixed.begin(), mixed.end()};
    }

    Engine engine;
    AudioSystem* audio = nullptr;

  private:
    // Three seconds of a sine at half amplitude; at 300 Hz it repeats every 147 samples.
    static AudioClip Tone(const std::string& name, float hz) {
        AudioClip clip;
        clip.name = name;
        clip.samples.resize(3 * kRate);
        for (std::size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] =
                0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
        return clip;
    }
};

}  // namespace qw::test
