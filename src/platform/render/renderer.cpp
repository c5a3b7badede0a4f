/*
 * Keeps enabled renderers on a shared live list, tells whether a camera would see one, and turns a
 * sorting layer name into an index. isVisible runs IsVisibleFrom against the listed cameras;
 * sortingLayerIndex looks the name up in the active project settings at each call.
 */
#include "platform/render/renderer.hpp"

#include "platform/assets/project_settings.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/render/camera.hpp"
#include "platform/system/log.hpp"

namespace qw {

void Renderer::OnEnable() {
    ComponentList<Renderer>::Add(this);
}

void Renderer::OnDisable() {
    ComponentList<Renderer>::Remove(this);
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled() || !camera.isActiveAndEnabled()) return false;
    if (camera.Culls(gameObject().layer())) return false;
    Rect bounds;
    // No bounds means nothing to draw right now, so no camera can see it.
    if (!GetBounds(bounds)) return false;
    return camera.Sees(bounds, transform().position().z);
}

bool Renderer::isVisible() const {
    bool seen = false;
    ComponentList<Camera>::ForEach([&](Camera& c) {
        if (!seen && IsVisibleFrom(c)) seen = true;
    });
    return seen;
}

int Renderer::sortingLayerIndex() const {
    const ProjectSettings& s = ProjectSettings::Active();
    int i = s.SortingLayerIndex(sortingLayerName);
    if (i >= 0) return i;
    if (!unknownLayerLogged_) {
        unknownLayerLogged_ = true;
        Debug::LogError(std::string(typeName()) + " on " + gameObject().Path() + ": sortingLayerName \"" +
                        sortingLayerName + "\" is not a sorting layer of the project; drawn as \"Default\"");
    }
    i = s.SortingLayerIndex("Default");
    // A project without a "Default" layer still gets a usable index, 0 rather than a negative one.
    return i < 0 ? 0 : i;
}

}  // namespace qw

// Registered too, so that "renderer" references in files resolve to any kind of renderer.
QW_COMPONENT(qw::Renderer) {
    AddRendererFields(type);
}
