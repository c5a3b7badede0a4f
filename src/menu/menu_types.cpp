#include "menu/menu_types.hpp"

#include "menu/scr_controlManager.hpp"

void RegisterMenuTypes() {
    scr_controlManager::Register();
}
