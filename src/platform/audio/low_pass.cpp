#include "platform/audio/low_pass.hpp"

#include <cmath>

namespace qw {

LowPassGains LowPassFromCutoff(float cutoffHz) {
    if (!(cutoffHz > 0.0f)) return {0.0f, 0.0f};  // also catches NaN
    if (cutoffHz >= kLowPassOpen) return {};
    constexpr float kShelf = 5000.0f;  // where the EFX filter's high band begins
    constexpr float kLowest = 250.0f;  // below this most of a tune's energy is gone
    const float shelf = kShelf / cutoffHz;
    const float low = kLowest / cutoffHz;
    return {1.0f / std::sqrt(1.0f + low * low), 1.0f / std::sqrt(1.0f + shelf * shelf * shelf * shelf)};
}

}  // namespace qw
