/*
 * Unlocks and shows the cursor once, as the component wakes; nothing here repeats it later.
 */
#include "presentation/scr_showMouse.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/system/cursor.hpp"

QW_COMPONENT(scr_showMouse) {}

void scr_showMouse::Awake() {
    qw::Cursor::SetLockState(qw::CursorLockMode::None);
    qw::Cursor::SetVisible(true);
}
