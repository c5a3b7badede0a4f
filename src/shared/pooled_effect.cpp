/*
 * Switches an effect's object off in the first LateUpdate that finds nothing in it playing,
 * searching its components and then its active children.
 */
#include "shared/pooled_effect.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/registry.hpp"
#include "platform/effects/particle_system.hpp"

QW_COMPONENT(PooledEffect) {}

bool PooledEffect::Playing(const qw::GameObject& o) {
    // Once a frame for every effect up: by the registry's tags, not by casts.
    for (const auto& c : o.components()) {
        if (qw::IsComponentOf<qw::ParticleSystem>(*c) && static_cast<const qw::ParticleSystem&>(*c).IsAlive())
            return true;
        if (qw::IsComponentOf<qw::AudioSource>(*c) && static_cast<const qw::AudioSource&>(*c).isPlaying())
            return true;
    }
    // Switched-off children are passed over, so they cannot keep the copy alive.
    for (const qw::GameObject* child : o.children())
        if (child->activeInHierarchy() && Playing(*child)) return true;
    return false;
}

void PooledEffect::LateUpdate() {
    // A copy with neither particles nor sound goes off at its first LateUpdate.
    if (!Playing(gameObject())) gameObject().SetActive(false);
}
