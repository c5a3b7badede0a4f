/*
 * Passes a named bool to the animator on the given object; a null object or a missing animator is
 * skipped.
 */
#include "run/bunny_look.hpp"

#include "platform/core/game_object.hpp"
#include "platform/effects/animator.hpp"

void SetBunnyAnimBool(qw::GameObject* bunnySprite, std::string_view name, bool value) {
    if (!bunnySprite) return;
    if (auto* animator = bunnySprite->GetComponent<qw::Animator>()) animator->SetBool(name, value);
}
