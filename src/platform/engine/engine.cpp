/*
 * Owns the world and the systems and takes them through each frame in a fixed order. Scene
 * requests wait in pendingScene_ until the updates and destroys are over, so behaviours are not
 * torn down in the middle of their own calls. The engine built last is the current one, and
 * SceneManager reaches it through that global pointer.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <chrono>

#include "platform/core/component.hpp"
#include "platform/core/time.hpp"
#include "platform/system/log.hpp"

namespace qw {

namespace {
Engine* g_engine = nullptr;
constexpr double kMaxFrame = 1.0 / 3.0;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), assets_(options_.assets, options_.fallbackAssets), previous_(g_engine) {
    Time::Reset(options_.fixedStep);
    Time::SetTimeScale(1);
    world_ = std::make_unique<World>();
    // The engine that was current is kept in previous_ and restored by the destructor, so nested
    // engines must be destroyed in reverse order.
    g_engine = this;
}

Engine::~Engine() {
    // Behaviours may still talk to systems while the last scene is torn down.
    tearingDown_ = true;
    world_.reset();
    systems_.clear();
    g_engine = previous_;
}

Engine* Engine::current() {
    return g_engine;
}

// A second request in the same frame replaces the first.
void Engine::RequestSceneLoad(std::string name) {
    if (tearingDown_) return;  // the load already under way wins
    pendingScene_ = std::move(name);
}

// Requests are refused only during the teardown; one made while the new scene is being built is
// kept for the end of a frame.
void Engine::LoadSceneNow(const std::string& name) {
    tearingDown_ = true;
    world_->DestroyAllSceneObjects();
    world_->FlushDestroyed();
    tearingDown_ = false;
    for (auto& s : systems_) s.system->SceneUnloaded(*this);
    sceneName_ = name;
    ++scenesBuilt_;
    if (sceneBuilder) sceneBuilder(*this, name);
    for (auto& s : systems_) s.system->SceneLoaded(*this);
}

void Engine::Frame(double realSeconds) {
    const auto started = std::chrono::steady_clock::now();
    // The frame's log lines reach stderr together at its end.
    struct EchoBatch {
        EchoBatch() { Debug::BeginEchoBatch(); }
        ~EchoBatch() { Debug::EndEchoBatch(); }
        EchoBatch(const EchoBatch&) = delete;
        EchoBatch& operator=(const EchoBatch&) = delete;
    } batch;
    Time::State& t = Time::state();
    frameSeconds_ = realSeconds;
    ++frames_;
    t.frame = frames_;

    for (auto& s : systems_) s.system->BeginFrame(*this);
    if (pendingFocus_) {
        const bool focused = *pendingFocus_;
        // Cleared before the hooks run, so a focus change queued by one of them survives to the
        // next frame.
        pendingFocus_.reset();
        world_->ForEachComponent([focused](Component& c) {
            if (c.isActiveAndEnabled()) c.OnApplicationFocus(focused);
        });
    }

    // A stall of 2 s moves game time by a third of a second at time scale 1, while realTime takes
    // the full 2 s.
    const double real = std::clamp(realSeconds, 0.0, kMaxFrame);
    t.realTime += realSeconds;
    t.unscaledDt = static_cast<float>(real);
    const double dt = real * t.timeScale;
    t.dt = static_cast<float>(dt);
    t.gameTime += dt;

    // Fixed steps: the accumulator is a double so an hour of frames does not drift; the small
    // tolerance keeps 0.1 s worth exactly five 0.02 s steps despite binary rounding.
    const double step = t.fixedStep;
    t.accumulator += dt;
    // The remainder carries over: frames of 1/30 s with 0.02 s steps run one, two and two steps,
    // five in 0.1 s.
    while (t.accumulator >= step - 1e-9) {
        ++fixedSteps_;
        t.inFixed = true;
        t.fixedTime = static_cast<double>(fixedSteps_) * step;
        // Repeated in each step, so a component created in one step is started before its first
        // FixedUpdate in the next.
        world_->RunPendingStarts();
        world_->ForEachLiveWith(kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s.system->FixedStep(*this);
        t.inFixed = false;
        t.accumulator -= step;
    }
    // The tolerance can leave the accumulator a hair below zero.
    if (t.accumulator < 0) t.accumulator = 0;

    world_->RunPendingStarts();
    world_->ForEachLiveWith(kUpdateHook, [](Component& c) { c.Update(); });
    if (t.timeScale > 0) world_->scheduler().RunDue(t.gameTime);
    world_->ForEachLiveWith(kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s.system->LateFrame(*this);

    world_->FlushDestroyed();
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Emptied before the load, so that a request made by the new scene is not wiped out.
        pendingScene_.reset();
        LoadSceneNow(name);
    }
    lastUpdateSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (auto& s : systems_) s.system->AfterUpdate(*this);
    for (auto& s : systems_) s.system->Render(*this);
}

void SceneManager::LoadScene(const std::string& name) {
    if (Engine* e = Engine::current()) e->RequestSceneLoad(name);
}

std::string SceneManager::activeSceneName() {
    Engine* e = Engine::current();
    return e ? e->sceneName() : std::string();
}

}  // namespace qw
