/*
 * Registers the listener without fields, as its only setting is static.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/core/component_registration.hpp"

namespace qw {}  // namespace qw

QW_COMPONENT(qw::AudioListener) {}
