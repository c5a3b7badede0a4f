#include "platform/effects/register_effects_types.hpp"

#include "platform/effects/particle_system.hpp"

namespace qw {

void RegisterEffectsTypes() {
    ParticleSystem::Register();
}

}  // namespace qw
