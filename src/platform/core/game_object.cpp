/*
 * Applies changes to an object's layer, active state and components, and turns child paths into
 * objects and back. State is stored on the object before the world or its listeners are told, so
 * code they run reads the new values. Attach also wakes a component itself when its object is
 * already live.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace qw {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerVersion_;
    for (auto& l : world_->layerListeners_) l(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A template or an object being destroyed only stores the flag; nothing is propagated from it.
    if (template_ || destroying_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (active && parentActive)
        world_->PropagateActivation(*this, true);
    else if (!active && activeInHierarchy_)
        world_->PropagateActivation(*this, false);
}

// Among children of the same name the first live one wins, with no backtracking: if two are called
// A and only the second holds B, "A/B" gives null. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* c : cur->children_)
            if (!c->destroying_ && c->name == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

std::string GameObject::Reference() const {
    std::string reference(1, '@');
    reference += Path();
    return reference;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    // Owner, type, clone function and step hooks are filled in before RegisterComponent receives
    // the component.
    if (!raw->type_) raw->type_ = Registry::Find(typeid(*raw));
    if (!raw->clone_ && raw->type_) raw->clone_ = raw->type_->clone;
    raw->stepHooks_ = raw->type_ ? raw->type_->stepHooks : kEveryStepHook;
    components_.push_back(std::move(c));
    world_->RegisterComponent(*raw);
    // Added to an object that is already awake: it wakes now.
    if (activeInHierarchy() && !template_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may disable the component or deactivate the object, so both are read again here.
        if (raw->enabled_ && activeInHierarchy()) world_->EnableComponent(*raw);
    }
    return raw;
}

}  // namespace qw
