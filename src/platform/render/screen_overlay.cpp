/*
 * Keeps each overlay on the live list while enabled; RenderSystem::DrawOverlays reads that list.
 */
#include "platform/render/screen_overlay.hpp"

#include "platform/render/component_list.hpp"

namespace qw {

void ScreenOverlay::OnEnable() {
    ComponentList<ScreenOverlay>::Add(this);
}

void ScreenOverlay::OnDisable() {
    ComponentList<ScreenOverlay>::Remove(this);
}

}  // namespace qw
