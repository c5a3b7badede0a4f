/*
 * Registers the filter with its cutoff as the one listed field.
 */
#include "platform/audio/audio_low_pass_filter.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {}  // namespace qw

QW_COMPONENT(qw::AudioLowPassFilter) {
    type.QW_FIELD(cutoffFrequency);
}
