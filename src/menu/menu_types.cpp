/*
 * Passes one call on to the Register functions of two menu classes.
 */
#include "menu/menu_types.hpp"

#include "menu/scr_btnLoadScene.hpp"
#include "menu/scr_controlManager.hpp"

void RegisterMenuTypes() {
    scr_controlManager::Register();
    scr_btnLoadScene::Register();
}
