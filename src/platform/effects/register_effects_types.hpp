#pragma once

namespace qw {

// Registers the particle system and the animator with the registry.
void RegisterEffectsTypes();

}  // namespace qw
