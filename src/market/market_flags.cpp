/*
 * Reads the live bunny's flags to tell whether a power-up is bought, and recolours an object's
 * image and its sprite, both when it has both.
 */
#include "market/market_flags.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "run/scr_player.hpp"

bool PowerUpBought(productID id) {
    const scr_player* bunny = scr_player::instance();
    return bunny && bunny->powerUp(id);
}

void SetMarkColor(qw::GameObject& object, qw::Color color) {
    if (qw::Image* image = object.GetComponent<qw::Image>()) image->color = color;
    if (qw::SpriteRenderer* sprite = object.GetComponent<qw::SpriteRenderer>()) sprite->color = color;
}
