#pragma once
#include <optional>

#include "platform/core/math.hpp"

namespace qw {

class GameObject;

// The pointer in the world as the main camera shows it: the collider under a screen point and
// the screen point of a collider.
struct WorldPointer {
    // The object of the 2D collider nearest the camera under the screen point, on a layer the
    // camera shows; null without a camera or a collider there.
    static GameObject* ObjectAt(Vector2 screen);
    // The screen point of the centre of the object's collider; none without a camera, an active
    // collider, or when the centre is off the screen.
    static std::optional<Vector2> ScreenPointOf(GameObject& object);
};

}  // namespace qw
