/*
 * Picks the cameras that draw and converts points between world, viewport and screen. Enabled
 * cameras sit in a shared ComponentList, which the lookups filter again for active state. The
 * conversions rest on two rectangles computed afresh on each call: pixelRect() from the screen
 * size, and worldRect() from the transform, orthographicSize and aspect(). Screen points pass
 * through viewport fractions in both directions, so the round trip holds even when a fixed aspect
 * differs from the viewport's own.
 */
#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/component_registration.hpp"
#include "platform/render/component_list.hpp"
#include "platform/system/screen.hpp"

namespace qw {

void Camera::OnEnable() {
    ComponentList<Camera>::Add(this);
}
void Camera::OnDisable() {
    ComponentList<Camera>::Remove(this);
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    ComponentList<Camera>::ForEach([&](Camera& c) {
        if (!c.isActiveAndEnabled()) return;
        if (!first) first = &c;
        if (!tagged && c.gameObject().CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : first;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    ComponentList<Camera>::ForEach([&](Camera& c) {
        if (c.isActiveAndEnabled()) out.push_back(&c);
    });
    // Insertion sort: stable, allocates nothing, and there are only a few cameras.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Edges are clamped rather than the width, so a viewport hanging off the screen loses just the
    // part outside: x = -0.25 with width 1 covers 0 to 0.75.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    if (fixedAspect_ > 0) return fixedAspect_;
    const Rect p = pixelRect();
    // A viewport without height has no shape to follow; 1 avoids the division by zero.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    const Rect p = pixelRect();
    // orthographicSize is half the height: a 720 pixel viewport at size 5 shows 10 units, 72
    // pixels each.
    return orthographicSize > 0 ? p.height / (2 * orthographicSize) : 0.0f;
}

Rect Camera::worldRect() const {
    const Vector3 c = transform().position();
    const float hh = orthographicSize, hw = orthographicSize * aspect();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect r = worldRect();
    // Unlike x and y, z stays in world units, as the distance in front of the camera.
    const float z = world.z - transform().position().z;
    return {r.width > 0 ? (world.x - r.x) / r.width : 0, r.height > 0 ? (world.y - r.y) / r.height : 0, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Rect r = worldRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, transform().position().z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const Rect p = pixelRect();
    const Vector3 v{p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
    return ViewportToWorldPoint(v);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The z of the point passed in is ignored: the ray starts on the near plane.
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), {0, 0, 1}};
}

bool Camera::Sees(const Rect& bounds, float z) const {
    const float d = z - transform().position().z;
    if (d < nearClipPlane || d > farClipPlane) return false;
    return worldRect().Overlaps(bounds);
}

}  // namespace qw

QW_COMPONENT(qw::Camera) {
    type.QW_FIELD(orthographicSize)
        .QW_FIELD(rect)
        .QW_FIELD(depth)
        .QW_FIELD(clearFlags)
        .QW_FIELD(backgroundColor)
        .QW_FIELD(cullingMask)
        .QW_FIELD(nearClipPlane)
        .QW_FIELD(farClipPlane)
        .QW_FIELD(orthographic);
}
