#include "menu/scr_controlManager.hpp"

#include "platform/core/registry.hpp"

scr_controlManager::controlType scr_controlManager::currentController = controlType::touch;

void scr_controlManager::Register() {
    qw::Registry::Static("scr_controlManager.currentController", &currentController);
}
