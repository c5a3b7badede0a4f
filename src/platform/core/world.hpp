#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scheduler.hpp"

namespace qw {

// Owns every object and component and applies the lifecycle rules: activation order,
// pending starts, deferred destruction, copies.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the behaviour code talks to (one at a time).
    static World* current();

    // A new scene object under parent or at the scene root. It wakes at once unless `wake` is
    // false: then nothing runs until ActivateCreated (scene files build everything first).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool wake = true);
    // A template lives outside the scene and never runs hooks; copies of it do.
    GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);
    // Wakes a hierarchy built with wake = false, as one creation.
    void ActivateCreated(GameObject& root);

    GameObject& Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    GameObject& Instantiate(GameObject& original, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void DestroyAllSceneObjects();
    void Reparent(GameObject& object, GameObject* parent);
    Scheduler& scheduler() { return *scheduler_; }

    GameObject* Find(std::string_view name) const;        // an active scene object by name
    GameObject* FindByPath(std::string_view path) const;  // "Root/Child/Grandchild", inactive too
    const std::vector<GameObject*>& roots() const { return roots_; }
    // The answer is kept until a component is added or an object starts going, so asking every
    // frame (instance accessors, bots) costs a comparison, also when there is none.
    template <class T>
    T* FindObjectOfType() const {
        struct Kept {
            std::uint64_t world = 0;
            std::uint64_t version = 0;
            T* found = nullptr;
        };
        static Kept kept;
        if (kept.world == id_ && kept.version == version_) return kept.found;
        T* found = nullptr;
        for (const auto& slot : components_)
            if (slot.ptr && slot.ptr->owner_->inScene_ && !slot.ptr->owner_->destroying_)
                if ((found = dynamic_cast<T*>(slot.ptr))) break;
        kept = {id_, version_, found};
        return found;
    }
    Component* FindComponentByTypeName(std::string_view type) const;
    void ForEachComponent(const std::function<void(Component&)>& fn) const;

    GameObject* Resolve(Handle h) const;
    Component* ResolveComponent(Handle h) const;

    // Passes of the frame.
    void RunPendingStarts();
    template <class Fn>
    void ForEachLive(Fn&& fn) {
        ForEachLiveIn(order_, fn);
    }
    // Only the components whose type defines that hook, still in creation order.
    template <class Fn>
    void ForEachLiveWith(StepHook hook, Fn&& fn) {
        ForEachLiveIn(stepOrder_[StepList(hook)], fn);
    }
    void FlushDestroyed();
    bool tearingDown() const { return tearingDown_; }

    // Listeners for engine systems that keep per-object state (bodies, renderers). Several
    // systems may listen; they are called in the order they were added.
    using ActivationListener = std::function<void(GameObject&, bool active)>;
    using LayerListener = std::function<void(GameObject&)>;
    using ComponentListener = std::function<void(Component&)>;
    void AddActivationListener(ActivationListener l) { activationListeners_.push_back(std::move(l)); }
    void AddLayerListener(LayerListener l) { layerListeners_.push_back(std::move(l)); }
    void AddComponentDestroyedListener(ComponentListener l) { destroyedListeners_.push_back(std::move(l)); }

    std::size_t objectCount() const { return liveObjects_; }
    // Changes whenever a component is added or an object starts going; with the world's id it
    // tells a cache of component lookups that it still holds.
    std::uint64_t componentsVersion() const { return version_; }
    std::uint64_t id() const { return id_; }

  private:
    friend class GameObject;
    friend class Component;
    struct ObjectSlot {
        std::unique_ptr<GameObject> obj;
        std::uint32_t serial = 0;
    };
    struct ComponentSlot {
        Component* ptr = nullptr;
        std::uint32_t serial = 0;
    };
    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    std::vector<Component*> order_;  // creation order, nulls compacted at the end of a frame
    // The same per step hook defined, each with whether its OnEnable went out (and no OnDisable
    // since): a pass skips the many switched-off ones without touching them.
    struct StepEntry {
        Component* c = nullptr;
        bool on = false;
    };
    std::array<std::vector<StepEntry>, 4> stepOrder_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> flushBatch_;
    std::size_t liveObjects_ = 0;
    const std::uint64_t id_;     // never reused, unlike an address
    std::uint64_t version_ = 1;  // bumped when the set of findable components changes
    std::uint64_t nextOrder_ = 1;
    bool tearingDown_ = false;
    bool orderDirty_ = false;
    World* previous_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<ActivationListener> activationListeners_;
    std::vector<LayerListener> layerListeners_;
    std::vector<ComponentListener> destroyedListeners_;
    static constexpr std::size_t StepList(StepHook hook) {
        return hook == kFixedUpdateHook ? 0 : hook == kUpdateHook ? 1 : hook == kLateUpdateHook ? 2 : 3;
    }
    template <class Fn>
    static void ForEachLiveIn(const std::vector<StepEntry>& list, Fn& fn) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!list[i].on) continue;
            Component* c = list[i].c;
            if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy()) fn(*c);
        }
    }
    template <class Fn>
    static void ForEachLiveIn(const std::vector<Component*>& list, Fn& fn) {
        // Components added during the pass wait for the next one: they have not started yet.
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy()) fn(*c);
        }
    }
    void NotifyActivation(GameObject& o, bool active) {
        for (auto& l : activationListeners_) l(o, active);
    }

    GameObject& NewObject(std::string name, GameObject* parent, bool asTemplate);
    void RegisterComponent(Component& c);
    void Link(GameObject& child, GameObject* parent);
    void Unlink(GameObject& child);
    void PropagateActivation(GameObject& o, bool active);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void MarkDestroying(GameObject& o);
    void DestroyNow(GameObject& o);
    void ReleaseObject(GameObject& o);
    GameObject& CloneTree(GameObject& src, GameObject* parent, std::unordered_map<std::uint32_t, Handle>& map,
                          std::vector<std::pair<Component*, const Component*>>& pairs);
    void CancelCallsOf(GameObject& o);
    // A released component leaves a hole in a creation-order list; holes go at the frame's end.
    static void Leave(std::vector<Component*>& list, const Component& c, std::size_t which);
    static void Leave(std::vector<StepEntry>& list, const Component& c, std::size_t which);
    static void Compact(std::vector<Component*>& list, std::size_t which);
    static void Compact(std::vector<StepEntry>& list, std::size_t which);
    void MarkSwitchedOn(const Component& c, bool on);
};

// Shorthands for behaviour code, on the current world.
GameObject& Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
void Destroy(GameObject& object);

}  // namespace qw
