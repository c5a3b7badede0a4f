/*
 * Turns a screen point into the world object under it, and an object back into a screen point,
 * through a camera. Picking unprojects the point and asks the 2D physics for a collider there; the
 * way back projects the collider's centre. Nothing is kept between calls, so each answer follows
 * the camera as it stands.
 */
#include "platform/ui/world_pointer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"

namespace qw {

GameObject* WorldPointer::ObjectAt(Vector2 screen) {
    const Camera* cam = Camera::main();
    return cam ? ObjectAt(*cam, screen) : nullptr;
}

GameObject* WorldPointer::ObjectAt(const Camera& camera, Vector2 screen, float minDepth, float maxDepth) {
    const Vector3 p = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* c = Physics2D::OverlapPoint(p.xy(), camera.cullingMask, minDepth, maxDepth);
    return c ? &c->gameObject() : nullptr;
}

std::optional<Vector2> WorldPointer::ScreenPointOf(GameObject& object) {
    const Camera* cam = Camera::main();
    const Collider2D* c = object.GetComponent<Collider2D>();
    if (!cam || !c || !c->isActiveAndEnabled()) return std::nullopt;
    const Vector2 centre = c->bounds().center();
    // The collider's centre has only x and y, so the object's own z supplies the depth to project
    // from.
    const Vector3 s = cam->WorldToScreenPoint({centre.x, centre.y, object.transform().position().z});
    if (!cam->pixelRect().Contains(s.xy())) return std::nullopt;
    return s.xy();
}

}  // namespace qw
