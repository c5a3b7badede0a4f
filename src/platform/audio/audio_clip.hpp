#pragma once
// A sound held in memory: mono float PCM, ready to hand to the device.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qw {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;      // mono, nominally in [-1, 1]; empty once let go after upload
    std::size_t uploadedFrames = 0;  // the length the samples had when they were let go
    // Authored so that the last sample runs straight into the first (music loops).
    bool seamlessLoop = false;

    std::size_t FrameCount() const { return samples.empty() ? uploadedFrames : samples.size(); }
    double Length() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

// Clips are shared: the library owns them and the device keeps what it has uploaded alive.
using ClipRef = std::shared_ptr<const AudioClip>;

inline constexpr int kSynthRate = 44100;

}  // namespace qw
