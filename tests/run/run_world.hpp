#pragma once
// A run world without a scene file: the engine, the game's types and the process-wide state
// put back as a fresh launch has it, with helpers to place the run's pieces.
#include <gtest/gtest.h>

#include <string>

#include "app/register_types.hpp"
#include "menu/scr_controlManager.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedometer.hpp"
#include "shared/game_events.hpp"

namespace run_test {

inline constexpr double kFrame = 1.0 / 30.0;

class RunWorld : public ::testing::Test {
  protected:
    RunWorld() {
        qw::app::RegisterAllTypes();
        scr_sceneManager::gameMode = mode::menu;
        scr_sceneManager::currentSeason = Season::spring;
        scr_controlManager::currentController = scr_controlManager::controlType::touch;
        GameEvents::SeasonChanged.Clear();
        qw::Input::state() = qw::InputState{};
        qw::Time::SetTimeScale(1);
    }
    ~RunWorld() override {
        qw::Time::SetTimeScale(1);
        scr_controlManager::currentController = scr_controlManager::controlType::touch;
        qw::Input::state() = qw::InputState{};
    }

    template <class T>
    T& Add(const std::string& name) {
        qw::GameObject& o = world.CreateObject(name);
        return *o.AddComponent<T>();
    }
    scr_player& SpawnBunny(qw::Vector3 at = {0, 0, 0}) {
        qw::GameObject& o = world.CreateObject("bunny");
        o.transform().SetPosition(at);
        return *o.AddComponent<scr_player>();
    }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    qw::Engine engine;
    qw::World& world = engine.world();
};

}  // namespace run_test
