#include "platform/audio/audio_listener.hpp"

#include "platform/core/registry.hpp"

namespace qw {

void AudioListener::Register() {
    Registry::Type<AudioListener>("AudioListener");
}

}  // namespace qw
