/*
 * Registers the three audio component types in one call, so callers need not include each
 * component's header.
 */
#include "platform/audio/audio_types.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_low_pass_filter.hpp"
#include "platform/audio/audio_source.hpp"

namespace qw {

void RegisterAudioTypes() {
    AudioSource::Register();
    AudioLowPassFilter::Register();
    AudioListener::Register();
}

}  // namespace qw
