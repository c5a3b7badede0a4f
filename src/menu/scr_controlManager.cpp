#include "menu/scr_controlManager.hpp"

#include "platform/core/component_registration.hpp"

scr_controlManager::controlType scr_controlManager::currentController = controlType::touch;

QW_COMPONENT(scr_controlManager) {
    type.QW_STATIC(currentController);
}
