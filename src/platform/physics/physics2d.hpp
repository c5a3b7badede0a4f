#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/math.hpp"
#include "platform/physics/physics_world.hpp"

namespace qw {

class Collider2D;

// What behaviour code asks of the current physics world. Without one, queries find nothing.
struct Physics2D {
    static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;

    // The collider under a world point (units) on a layer in the mask whose object's z lies
    // in [minDepth, maxDepth]; of several, the one with the smallest z (nearest the camera).
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers,
                                    float minDepth = -std::numeric_limits<float>::infinity(),
                                    float maxDepth = std::numeric_limits<float>::infinity());

    // Units per second squared.
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
};

}  // namespace qw
