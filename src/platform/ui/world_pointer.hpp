#pragma once
#include <limits>
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

class Camera;
class GameObject;

// The pointer in the world as the main camera shows it: the collider under a screen point and
// the screen point of a collider.
struct WorldPointer {
    // The object of the 2D collider nearest the camera under the screen point, on a layer the
    // camera shows; null without a camera or a collider there.
    static GameObject* ObjectAt(Vector2 screen);
    // The same through a given camera, for colliders between the two world depths only.
    static GameObject* ObjectAt(const Camera& camera, Vector2 screen,
                                float minDepth = -std::numeric_limits<float>::infinity(),
                                float maxDepth = std::numeric_limits<float>::infinity());
    // The screen point of the centre of the object's collider; none without a camera, an active
    // collider, or when the centre is off the screen.
    static std::optional<Vector2> ScreenPointOf(GameObject& object);
};

}  // namespace qw
