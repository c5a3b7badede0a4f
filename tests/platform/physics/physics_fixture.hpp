#pragma once
// A small physics scene under a real engine: every Frame(0.02) is exactly one fixed step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace qw::test {

// Writes down every contact and trigger hook it receives, by the other object's name.
class ContactLog : public Component {
  public:
    std::vector<std::string> collisions;
    std::vector<std::string> triggers;
    std::function<void(GameObject& other)> onContact;

    void OnCollisionEnter2D(GameObject& other) override {
        collisions.push_back(other.name);
        if (onContact) onContact(other);
    }
    void OnTriggerEnter2D(GameObject& other) override {
        triggers.push_back(other.name);
        if (onContact) onContact(other);
    }
};

// The game's own layers: 8 platforms, 9 falling bunny, 11 faded cloud, 12 rising bunny.
inline ProjectSettings GameLayers() {
    ProjectSettings s;
    for (auto [a, b] :
         {std::pair{12, 8}, {11, 9}, {11, 12}, {9, 12}, {9, 9}, {12, 12}, {8, 8}, {8, 11}, {11, 11}})
        s.SetCollides(a, b, false);
    return s;
}

class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() {
        qw::Registry::RegisterQueued();
        physics = &engine.AddSystem(std::make_unique<PhysicsSystem>(engine.world(), GameLayers())).physics();
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(0.02);
    }

    // A static platform (a collider with no body), centred at pos.
    GameObject& Platform(const std::string& name, Vector2 pos, Vector2 size = {4, 0.5f}, int layer = 8) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }

    // A dynamic 1 x 1 body at pos.
    GameObject& Body(const std::string& name, Vector2 pos, int layer = 9) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>();
        return o;
    }

    static Rigidbody2D& Rb(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
    static float Y(const GameObject& o) { return o.transform().position().y; }
    static float X(const GameObject& o) { return o.transform().position().x; }

    Engine engine;
    World& world = engine.world();
    PhysicsWorld* physics = nullptr;
};

}  // namespace qw::test
