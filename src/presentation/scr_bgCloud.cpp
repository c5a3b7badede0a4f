/*
 * Recycles a cloud around the player's height, giving it a random sprite and size at the start and
 * at each move. Only the height changes; x and z stay as placed.
 */
#include "presentation/scr_bgCloud.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/system/random.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_bgCloud) {
    type.QW_FIELD(currentSprite).QW_METHOD(ResetPosition);
}

void scr_bgCloud::PickLook() {
    // The draw's upper bound is excluded, so the last sprite is never chosen unless it is the only one.
    const int count = static_cast<int>(currentSprite.size());
    // Without a renderer or sprites, only the size is redrawn.
    if (qw::SpriteRenderer* r = sprRenderer.get(); r && count > 0)
        r->sprite = currentSprite[static_cast<std::size_t>(qw::Random::Range(0, count - 1))];
    const float s = qw::Random::Range(3.0f, 6.0f);
    transform().SetLocalScale({s, s, 1});
}

void scr_bgCloud::Start() {
    sprRenderer = qw::Ref<qw::SpriteRenderer>(GetComponent<qw::SpriteRenderer>());
    PickLook();
    qw::Vector3 p = transform().position();
    // Spreads the clouds upwards from their placed heights.
    p.y += qw::Random::Range(0.0f, 80.0f);
    transform().SetPosition(p);
}

void scr_bgCloud::FixedUpdate() {
    const scr_player* bunny = scr_player::instance();
    if (bunny && transform().position().y < bunny->transform().position().y - 50) ResetPosition();
}

void scr_bgCloud::ResetPosition() {
    PickLook();
    const scr_player* bunny = scr_player::instance();
    // With the bunny at 200, a cloud below 150 returns between 240 and 280. Without a bunny, the
    // cloud's own height is the base.
    const float baseY = bunny ? bunny->transform().position().y : transform().position().y;
    const qw::Vector3 p = transform().position();
    transform().SetPosition({p.x, baseY + qw::Random::Range(40.0f, 80.0f), p.z});
}
