#pragma once
// A behaviour that writes every hook it receives into a shared journal, for order tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"

namespace qw::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
  public:
    std::string label = "?";
    Ref<GameObject> target;
    int pings = 0;
    // Optional actions run from inside a hook, to test changes made mid-hook.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onEnable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void OnDisable() override { Note("OnDisable", nullptr); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", nullptr); }
    void FixedUpdate() override { Note("FixedUpdate", nullptr); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool f) override { Journal().push_back(label + ":Focus" + (f ? "1" : "0")); }
    void Ping() {
        ++pings;
        Journal().push_back(label + ":Ping");
    }
    void PingWith(int n) { Journal().push_back(label + ":Ping" + std::to_string(n)); }

    static void Register() {
        Registry::Type<Probe>("Probe")
            .Field("label", &Probe::label)
            .Field("target", &Probe::target)
            .Field("pings", &Probe::pings)
            .Method("Ping", &Probe::Ping)
            .Method("PingWith", &Probe::PingWith);
    }

  private:
    void Note(const char* hook, const std::function<void(Probe&)>& action) {
        Journal().push_back(label + ":" + hook);
        if (action) action(*this);
    }
};

// Keeps only the entries of the given hooks, to make expectations short.
inline std::vector<std::string> Filter(std::initializer_list<std::string> hooks) {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        for (const auto& h : hooks)
            if (e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0 &&
                e[e.size() - h.size() - 1] == ':')
                out.push_back(e);
    return out;
}

using Lines = std::vector<std::string>;
inline constexpr double kFrame = 1.0 / 30.0;

// An engine with the probe registered and an empty journal.
class ProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::Register();
        Journal().clear();
    }
    Engine engine;
    World& world = engine.world();
};

}  // namespace qw::test
