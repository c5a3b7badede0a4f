#pragma once
#include "platform/core/component.hpp"

namespace qw {

// Dulls the audio source on the same object: frequencies above the cutoff fade. Changes are
// heard from the next frame on, while the source plays.
class AudioLowPassFilter : public Component {
  public:
    // Hz; heard within 10 to 22000, where 22000 leaves the sound untouched.
    float cutoffFrequency = 5000.0f;
};

}  // namespace qw
