/*
 * A named node in a tree of objects, which owns its components and its transform but only points
 * at its parent, children and world. Its own active flag is kept apart from its effective state in
 * the hierarchy, which World, as a friend, can write directly. Components enter through Attach,
 * whether built by AddComponentInstance's caller or elsewhere, and the typed lookups then search
 * them in the order they were attached.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace qw {

class Component;
class World;

class GameObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    // The transform and each component refer back to this object, so a copy would hold parts tied
    // to the original. Deleting the copy operations also rules out moves.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // A layer change reaches the physics filter at the next step.
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    // Turns false as soon as destruction is marked, even while the stored activeInHierarchy_ is
    // still true.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroying_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;
    std::string Path() const;
    // "@Path/To/Object", the form scenes, scripts and dumps use to name an object.
    std::string Reference() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        // The cast also matches derived types, so asking for a base class gives the first attached
        // component that inherits from it.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        // Matches are appended; out is not cleared, so a reused vector keeps its earlier entries.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        // The search begins at this object, not its parent, and does not skip inactive ones.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // Takes a component made elsewhere (the scene loader's factories).
    Component* AddComponentInstance(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    Handle handle() const { return handle_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    World& world() const { return *world_; }
    bool isTemplate() const { return template_; }
    bool isDestroying() const { return destroying_; }

  private:
    friend class World;
    friend class Transform;
    World* world_;
    Handle handle_{};
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a component attached before activation is
    // registered but not woken by Attach.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroying_ = false;
    bool hooksDone_ = false;
    bool inScene_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Growing this vector moves the owning pointers, not the components, so a raw pointer returned
    // by Attach survives later additions.
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    // Goes up only when SetLayer really changes the layer: setting 3, 3, then 0 on a new object
    // adds two.
    std::uint64_t layerVersion_ = 0;

    Component* Attach(std::unique_ptr<Component> c);
};

}  // namespace qw
