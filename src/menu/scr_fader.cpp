#include "menu/scr_fader.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sprite_renderer.hpp"

void scr_fader::Update() {
    // Past 1 on purpose: the fade lingers fully opaque for a moment before the scene changes.
    const qw::SpriteRenderer* sprite = GetComponent<qw::SpriteRenderer>();
    if (sprite && sprite->material.color.a > 1.25f) qw::SceneManager::LoadScene(warpToLvl);
}

QW_COMPONENT(scr_fader) {
    type.QW_FIELD(warpToLvl);
}
