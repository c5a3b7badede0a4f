/*
 * Keeps one process-wide list of effect copies, each paired with the handle of the template it
 * came from. A spawn walks the list for an idle copy of the same template and restarts it, and
 * instantiates a new one only when none is free. The PooledEffect added to each copy switches it
 * off once it has played out, which is what frees it.
 */
#include "shared/effect_spawn.hpp"

#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/renderer.hpp"
#include "shared/pooled_effect.hpp"

namespace {

struct Copy {
    qw::Handle source;
    qw::Ref<qw::GameObject> object;
};

std::vector<Copy>& Copies() {
    static std::vector<Copy> copies = [] {
        std::vector<Copy> v;
        v.reserve(64);
        return v;
    }();
    return copies;
}

}  // namespace

qw::GameObject& SpawnEffect(qw::GameObject& effectTemplate, qw::Vector3 position) {
    return SpawnEffect(effectTemplate, position, qw::Quaternion::identity(), nullptr);
}

qw::GameObject& SpawnEffect(qw::GameObject& effectTemplate, qw::Vector3 position, qw::Quaternion rotation,
                            qw::GameObject* parent) {
    qw::Transform* under = parent ? &parent->transform() : nullptr;
    Copy* freeSlot = nullptr;
    for (Copy& c : Copies()) {
        qw::GameObject* o = c.object.get();
        // The object no longer exists. The first such entry is kept for a new copy, so the list
        // need not grow.
        if (!o) {
            if (!freeSlot) freeSlot = &c;
            continue;
        }
        if (c.source != effectTemplate.handle() || o->isDestroying()) continue;
        // An active copy that has gone quiet is free too, even before its own LateUpdate switches
        // it off.
        if (o->activeSelf() && PooledEffect::Playing(*o)) continue;
        // Off and on again: particles and sounds that play when enabled start afresh.
        o->SetActive(false);
        if (o->transform().parent() != under) o->transform().SetParent(under);
        // Position and rotation follow the parent change, so they hold whatever that change did to
        // them.
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
        o->SetActive(true);
        return *o;
    }
    qw::GameObject& made = qw::Instantiate(effectTemplate, position, rotation, parent);
    made.AddComponent<PooledEffect>();
    if (freeSlot)
        *freeSlot = {effectTemplate.handle(), &made};
    else
        Copies().push_back({effectTemplate.handle(), &made});
    return made;
}

void PrewarmEffect(qw::GameObject& effectTemplate, int copies) {
    int ready = 0;
    // Copies still playing count as well: with 1 alive and 4 asked for, 3 are made, and a repeated
    // call adds none.
    for (const Copy& c : Copies())
        if (c.source == effectTemplate.handle() && c.object) ++ready;
    for (; ready < copies; ++ready) {
        qw::GameObject& made = qw::Instantiate(effectTemplate, {0, 0, 0}, qw::Quaternion::identity());
        made.AddComponent<PooledEffect>();
        made.SetActive(false);
        Copies().push_back({effectTemplate.handle(), &made});
    }
}

// Nothing resets the queue when a copy is taken again, so it stays with the copy into later
// spawns.
void SetEffectRenderQueue(qw::GameObject& effect, int queue) {
    for (const auto& c : effect.components())
        if (auto* r = dynamic_cast<qw::Renderer*>(c.get())) r->material.renderQueue = queue;
    for (qw::GameObject* child : effect.children()) SetEffectRenderQueue(*child, queue);
}
