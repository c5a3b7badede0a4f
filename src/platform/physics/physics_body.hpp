#pragma once
#include <box2d/b2_math.h>

#include <cstddef>
#include <cstdint>

#include "platform/core/math.hpp"

class b2Body;

namespace qw {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// What the physics world keeps per object that takes part in the simulation: its Box2D body and
// the transform it last agreed on, so a write by game code (a teleport, a new scale) can be told
// from the world's own write-back.
struct PhysicsBody {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    GameObject* object = nullptr;      // lives at least as long as this record
    Rigidbody2D* rigidbody = nullptr;  // null: the implicit static body of colliders without one
    std::uint64_t version = 0;
    Vector2 position{};
    float angle = 0;  // degrees
    Vector2 scale{1, 1};
    std::size_t index = 0;
    b2Vec2 stepStart{0, 0};  // metres, where the body stood as the last step began
};

}  // namespace qw
