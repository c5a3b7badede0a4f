#pragma once
// Small measurements on rendered samples, enough to tell pitch, loudness and brightness apart
// without an FFT.
#include <cmath>
#include <cstddef>
#include <span>

namespace qw::test {

// Upward zero crossings per second: the frequency of a clean periodic tone.
inline double CrossingFrequency(std::span<const float> s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return s.empty() ? 0.0 : crossings * static_cast<double>(rate) / static_cast<double>(s.size());
}

inline double Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Energy of the sample-to-sample difference: a first-order high-pass, so it grows with the
// high-frequency content.
inline double DifferenceRms(std::span<const float> s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double d = static_cast<double>(s[i]) - s[i - 1];
        sum += d * d;
    }
    return s.size() < 2 ? 0.0 : std::sqrt(sum / static_cast<double>(s.size() - 1));
}

// A brightness estimate in Hz: for a pure tone it is the tone's frequency.
inline double Brightness(std::span<const float> s, int rate) {
    const double rms = Rms(s);
    if (rms <= 0.0) return 0.0;
    const double ratio = std::min(DifferenceRms(s) / rms, 2.0);
    return 2.0 * std::asin(ratio / 2.0) * rate / (2.0 * 3.14159265358979);
}

}  // namespace qw::test
