/*
 * Looks the animator up anew at each call, so a replaced sprite object needs no extra step here.
 */
#include "run/bunny_look.hpp"

#include "platform/effects/animator.hpp"
#include "run/scr_player.hpp"

void SetBunnyAnimBool(scr_player& bunny, std::string_view name, bool value) {
    qw::GameObject* sprite = bunny.bunnySprite.get();
    if (!sprite) return;
    if (auto* animator = sprite->GetComponent<qw::Animator>()) animator->SetBool(name, value);
}
