#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/asset_catalog.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine_system.hpp"

namespace qw {

struct EngineOptions {
    float fixedStep = 0.02f;
    bool headless = true;
    std::filesystem::path fallbackAssets{};  // where assets missing from `assets` are taken from
    std::filesystem::path assets = "assets";
};

// Drives the frame: focus, time, fixed steps, updates, delayed calls, destroys, scene loads, render.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    World& world() { return *world_; }
    AssetCatalog& assets() { return assets_; }
    const EngineOptions& options() const { return options_; }

    // Systems run in the order they were added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_.push_back({typeid(T), std::move(s)});
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& e : systems_)
            if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
        return nullptr;
    }

    // One frame of the given real length (headless: exactly 1/30 s).
    void Frame(double realSeconds);

    // The application gained or lost focus; delivered at the start of the next frame.
    void QueueFocus(bool focused) { pendingFocus_ = focused; }

    // Deferred to the end of the frame. A request made while a scene is torn down is ignored.
    void RequestSceneLoad(std::string name);
    // A load has been asked for and not yet done, or the current scene is being torn down.
    bool sceneLoadPending() const { return pendingScene_.has_value() || tearingDown_; }
    // Builds the named scene now (objects of the old one must be gone). Set by the scene module.
    std::function<void(Engine&, const std::string&)> sceneBuilder;
    const std::string& sceneName() const { return sceneName_; }
    void SetSceneName(std::string name) { sceneName_ = std::move(name); }
    // Tears down the current scene and builds the named one at once (start-up, tests).
    void LoadSceneNow(const std::string& name);

    std::int64_t frames() const { return frames_; }
    // Scenes built so far, the one at launch included.
    std::uint64_t scenesBuilt() const { return scenesBuilt_; }
    std::int64_t fixedSteps() const { return fixedSteps_; }
    // The real length the frame under way was given (a recorded run keeps it).
    double frameSeconds() const { return frameSeconds_; }
    // Takes up the frame and fixed-step counts where another session left them (a replay of a
    // run that began after the menu).
    void ResumeCounts(std::int64_t frames, std::int64_t fixedSteps) {
        frames_ = frames;
        fixedSteps_ = fixedSteps;
    }
    // Wall time of the last frame without its rendering: behaviours, physics, destroys, loads.
    double lastUpdateSeconds() const { return lastUpdateSeconds_; }

  private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    EngineOptions options_;
    AssetCatalog assets_;
    std::unique_ptr<World> world_;
    std::vector<Entry> systems_;
    std::optional<bool> pendingFocus_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    std::int64_t frames_ = 0;
    std::int64_t fixedSteps_ = 0;
    std::uint64_t scenesBuilt_ = 0;
    double lastUpdateSeconds_ = 0;
    double frameSeconds_ = 0;
    bool tearingDown_ = false;
    Engine* previous_ = nullptr;
};

// Scene loading for behaviour code.
struct SceneManager {
    static void LoadScene(const std::string& name);
    static std::string activeSceneName();
};

}  // namespace qw
