/*
 * Hands each filled effect slot to PrewarmEffect with copies held to 0 through 8, so 50 becomes 8.
 */
#include "run/scr_effectWarmUp.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "shared/effect_spawn.hpp"

void scr_effectWarmUp::Awake() {
    for (const auto& effect : effects)
        if (qw::GameObject* t = effect.get()) PrewarmEffect(*t, std::clamp(copies, 0, 8));
}

QW_COMPONENT(scr_effectWarmUp) {
    type.QW_FIELD(effects).QW_FIELD(copies);
}
