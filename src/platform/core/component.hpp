#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/ref.hpp"

namespace qw {
template <class T>
struct Registration;
}  // namespace qw

// Lets a component's registration (component_registration.hpp) reach its private members.
#define QW_REFLECTED \
    template <class> \
    friend struct ::qw::Registration

namespace qw {

class Routine;
struct TypeInfo;

// The hooks the host calls on every step, as bits: a type that leaves one empty is never
// visited for it. The last is for types an engine system steps itself (a type says so with
// `static constexpr bool kSteppedBySystem = true;`).
enum StepHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kSystemStepHook = 8
};
constexpr std::uint8_t kEveryStepHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kSystemStepHook;

// Base of every behaviour. Hooks are empty by default; the host calls them only while the
// component is enabled and its object is active in the hierarchy (Awake excepted).
class Component {
  public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
    virtual void OnMouseDown() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    // Delayed and repeating calls of a method registered under that name, on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float first, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Runs the routine to its first wait at once; it then resumes on game time and ends with its object.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    Handle handle() const { return handle_; }
    const TypeInfo* typeInfo() const { return type_; }
    std::string_view typeName() const;

  protected:
    Component() = default;
    // Copies keep every field of the behaviour but none of the host's bookkeeping.
    Component(const Component& o) : enabled_(o.enabled_), type_(o.type_), clone_(o.clone_) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class World;
    friend class GameObject;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    GameObject* owner_ = nullptr;
    Handle handle_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool pendingStart_ = false;
    const TypeInfo* type_ = nullptr;
    CloneFn clone_ = nullptr;
    std::uint64_t order_ = 0;
    std::uint8_t stepHooks_ = kEveryStepHook;
    std::array<std::uint32_t, 5> listSlot_{};  // where the world's creation-order lists hold it
};

// The step hooks T defines itself or through a base of its own; &T::Update names Component's
// empty one only when nobody overrides it.
template <class T>
constexpr std::uint8_t StepHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
    if constexpr (requires { T::kSteppedBySystem; }) hooks |= kSystemStepHook;
    return hooks;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        raw->clone_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace qw
