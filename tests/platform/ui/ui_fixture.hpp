/*
 * Gives interface tests an engine with a canvas, a way to add widgets, and touches that are played
 * one engine frame at a time. Touches go into the global input state and the frame that follows
 * lets the interface system act on them. Bound events end in a listener that turns calls into
 * strings, which tests compare as a list. The input state outlives a test, so it is reset on both
 * construction and destruction.
 */
#pragma once
// A small interface on a 1080 x 1920 screen (one canvas unit per pixel), with a bound-call
// listener and helpers that press and release like a finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"
#include "platform/ui/ui_system.hpp"

namespace qw::test {

// Turns calls into text in the order they arrive, so one list comparison checks the methods, their
// arguments and their order.
class Listener : public Component {
  public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Flag(bool on) { calls.push_back(on ? "Flag:on" : "Flag:off"); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // The cast cuts the fraction off: 6.6 would be logged as "Level:6", so "Level:7" shows that
    // the value was rounded before it was passed.
    void Level(float v) { calls.push_back("Level:" + std::to_string(static_cast<int>(v))); }
    void OnMouseDown() override { calls.push_back("OnMouseDown"); }
    static void Register() {
        // Bindings look methods up by these strings, so a method left out here cannot be bound by
        // name.
        Registry::Type<Listener>("Listener")
            .Method("Hit", &Listener::Hit)
            .Method("Flag", &Listener::Flag)
            .Method("Count", &Listener::Count)
            .Method("Level", &Listener::Level);
    }
};

class UiFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 30.0;

    UiFixture() {
        // Types are registered before the canvas and its components are created.
        qw::Registry::RegisterQueued();
        Listener::Register();
        Input::state() = InputState{};
        UiSystem::Hooks hooks;
        hooks.screenSize = [] { return Vector2{1080, 1920}; };
        // worldPick is read at the time of the pick, so a test may set it after construction;
        // while it is unset, nothing in the world is hit.
        hooks.pickWorld = [this](Vector2 p) { return worldPick ? worldPick(p) : nullptr; };
        ui = &engine.AddSystem(std::make_unique<UiSystem>(std::move(hooks)));
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiFixture() override { Input::state() = InputState{}; }

    // A widget object under `parent` (the canvas by default), centred at `centre` on the screen
    // when its parent is the canvas, `size` canvas units large.
    GameObject& Widget(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : canvas);
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = size;
        // Positions count from the parent's centre: on the canvas, {540, 300} becomes {0, -660}.
        // With another parent, `centre` is already such an offset.
        o.transform().SetLocalPosition(
            {centre.x - (parent ? 0 : 540.0f), centre.y - (parent ? 0 : 960.0f), 0});
        return o;
    }

    void Frame() { engine.Frame(kFrame); }
    void Touch(int finger, Vector2 p, TouchPhase phase) {
        // The input frame must begin before the touch is set, and the engine frame runs last so
        // that it sees the touch.
        Input::state().BeginFrame();
        Input::state().SetTouch(finger, p, phase);
        Frame();
    }
    void Tap(Vector2 p) {
        // Press and release take a frame each, so the interface sees both phases.
        Touch(0, p, TouchPhase::Began);
        Touch(0, p, TouchPhase::Ended);
    }

    Engine engine;
    World& world = engine.world();
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
    std::function<GameObject*(Vector2)> worldPick;
};

inline UiBinding Bind(Component& target, const std::string& type, const std::string& method) {
    // No fixed argument is given, so the method receives what the event passes.
    return {target.handle(), type, method, std::nullopt};
}

}  // namespace qw::test
