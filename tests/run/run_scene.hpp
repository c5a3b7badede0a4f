/*
 * Loads sc_inGame into a full engine for each test and steps it at 30 frames a second. The
 * constructor resets the process-wide state, builds the engine and its systems, installs the scene
 * loader and then loads the scene, so a test body starts with the scene in place. Tests reach its
 * objects by path through At and Get, which throw when nothing is found.
 */
#pragma once
// The run scene as the game builds it: every engine type, physics, sound into memory, the
// interface's pointer routing and, when asked, the autoplay bot; no window.
#include <gtest/gtest.h>

#include <memory>

#include "app/register_types.hpp"
#include "autoplay/autoplay_bot.hpp"
#include "menu/scr_controlManager.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/ui/ui_system.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "support/build_paths.hpp"

namespace run_test {

class RunScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 30.0;

    explicit RunScene(bool autoplay = false) {
        qw::app::RegisterAllTypes();
        // Must come before the physics system below, which is built from the active settings.
        qw::ProjectSettings::SetActive(
            qw::ProjectSettings::Load(std::filesystem::path(QW_ASSETS) / "config" / "project.json"));
        scr_sceneManager::gameMode = mode::menu;
        scr_controlManager::currentController = scr_controlManager::controlType::touch;
        qw::Input::state() = qw::InputState{};
        qw::AudioListener::volume = 1;
        qw::Time::SetTimeScale(1);
        qw::EngineOptions options;
        options.assets = QW_ASSETS;
        engine = std::make_unique<qw::Engine>(options);
        engine->AddSystem(
            std::make_unique<qw::PhysicsSystem>(engine->world(), qw::ProjectSettings::Active()));
        engine->AddSystem(
            std::make_unique<qw::AudioSystem>(*engine, qw::AudioSystemOptions{.loopback = true}));
        if (autoplay) engine->AddSystem(std::make_unique<AutoplayBot>());
        engine->AddSystem(std::make_unique<qw::UiSystem>());
        loader = std::make_unique<qw::SceneLoader>(*engine);
        // The loader has to be installed before LoadSceneNow asks for a scene by name.
        qw::SceneLoader::Install(*engine, *loader);
        engine->LoadSceneNow("sc_inGame");
    }
    ~RunScene() override {
        // The engine goes first, while the loader installed on it still exists. The static values
        // are put back afterwards, so nothing done during teardown can leave its mark on the next
        // test.
        engine.reset();
        qw::Time::SetTimeScale(1);
        qw::AudioListener::volume = 1;
        qw::Input::state() = qw::InputState{};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            qw::Input::state().BeginFrame();
            engine->Frame(kFrame);
        }
    }
    qw::GameObject& At(const char* path) {
        qw::GameObject* o = engine->world().FindByPath(path);
        // The exception carries the path, so a renamed object fails the test with its name instead
        // of a null access.
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    template <class T>
    T& Get(const char* path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error(std::string("no component on ") + path);
        return *c;
    }

    std::unique_ptr<qw::Engine> engine;
    std::unique_ptr<qw::SceneLoader> loader;
};

}  // namespace run_test
