/*
 * Decides when an effect copy has finished and switches it off. Playing searches the object and
 * its active children for live particles or a running sound, and LateUpdate asks it again after
 * each frame's updates.
 */
#include "shared/pooled_effect.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/core/game_object.hpp"
#include "platform/effects/particle_system.hpp"

QW_COMPONENT(PooledEffect) {}

// Does not test whether the object itself is active; SpawnEffect checks that first.
bool PooledEffect::Playing(const qw::GameObject& o) {
    for (const auto& c : o.components()) {
        if (const auto* p = dynamic_cast<const qw::ParticleSystem*>(c.get()); p && p->IsAlive()) return true;
        if (const auto* s = dynamic_cast<const qw::AudioSource*>(c.get()); s && s->isPlaying()) return true;
    }
    for (const qw::GameObject* child : o.children())
        if (child->activeInHierarchy() && Playing(*child)) return true;
    return false;
}

void PooledEffect::LateUpdate() {
    if (!Playing(gameObject())) gameObject().SetActive(false);
}
