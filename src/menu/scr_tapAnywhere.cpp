/*
 * Polls each frame for the release of mouse button 0, then loads the scene named in warpToLvl.
 */
#include "menu/scr_tapAnywhere.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

void scr_tapAnywhere::Update() {
    if (qw::Input::GetMouseButtonUp(0)) qw::SceneManager::LoadScene(warpToLvl);
}

QW_COMPONENT(scr_tapAnywhere) {
    type.QW_FIELD(warpToLvl);
}
