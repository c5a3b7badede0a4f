/*
 * Builds one camera's drawing order: Gather empties the list, adds an item for each live renderer
 * visible from the camera, then sorts.
 */
#include "platform/render/draw_list.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace qw {

void DrawList::Gather(const Camera& camera) {
    Clear();
    const float cameraZ = camera.transform().position().z;
    std::uint32_t sequence = 0;
    Renderer::ForEachLive([&](Renderer& r) {
        if (!r.IsVisibleFrom(camera)) return;
        Add({&r, r.material.renderQueue, r.sortingLayerIndex(), r.sortingOrder,
             r.transform().position().z - cameraZ, sequence++});
    });
    Sort();
}

void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        // std::sort isn't stable, so the gathering sequence settles full ties; without it equal
        // items could swap places and flicker.
        return a.sequence < b.sequence;
    });
}

}  // namespace qw
