#include "platform/audio/audio_low_pass_filter.hpp"

#include "platform/core/registry.hpp"

namespace qw {

void AudioLowPassFilter::Register() {
    Registry::Type<AudioLowPassFilter>("AudioLowPassFilter")
        .Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency);
}

}  // namespace qw
