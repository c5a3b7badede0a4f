/*
 * Runs the render types' registration first and then adds the particle system and the animator, in
 * one call.
 */
#include "platform/effects/register_effects_types.hpp"

#include "platform/effects/animator.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/render/register_render.hpp"

namespace qw {

void RegisterEffectsTypes() {
    RegisterRenderTypes();  // particle systems are renderers
    ParticleSystem::Register();
    Animator::Register();
}

}  // namespace qw
