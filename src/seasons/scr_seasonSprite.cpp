/*
 * Shows the sprite whose index is the current season's number. Awake looks up the renderer that
 * OnEnable then uses.
 */
#include "seasons/scr_seasonSprite.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "run/scr_sceneManager.hpp"

QW_COMPONENT(scr_seasonSprite) {
    type.QW_FIELD(seasonSprite);
}

void scr_seasonSprite::Awake() {
    spriteRenderer = qw::Ref<qw::SpriteRenderer>(GetComponent<qw::SpriteRenderer>());
}

void scr_seasonSprite::OnEnable() {
    qw::SpriteRenderer* r = spriteRenderer.get();
    const auto season = static_cast<std::size_t>(scr_sceneManager::currentSeason);
    // With no renderer or no slot for the season, the sprite stays unchanged.
    if (r && season < seasonSprite.size()) r->sprite = seasonSprite[season];
}
