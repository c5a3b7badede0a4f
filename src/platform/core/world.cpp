/*
 * Keeps objects and components in slot tables addressed by index and serial, and moves them
 * through their lifecycle. Activation runs Awake and OnEnable and queues Start, which
 * RunPendingStarts delivers later. Destroy only marks and queues; FlushDestroyed then runs the
 * last hooks, frees the slots and closes the gaps in the creation-order lists. Hooks can call back
 * in and change the very objects being walked, so the activation loops go by index and test the
 * state again at each step.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/core/registry.hpp"
#include "platform/core/scheduler.hpp"

namespace qw {

namespace {
World* g_current = nullptr;
std::atomic<std::uint32_t> g_serial{0};
std::atomic<std::uint64_t> g_worlds{0};
}  // namespace

// Objects and components of all worlds draw from this one counter, so a serial identifies either
// kind. On wrap-around 0xFFFFFFFF is followed by 1.
std::uint32_t NextSerial() {
    std::uint32_t s = ++g_serial;
    if (s == 0) s = ++g_serial;  // 0 stays the null handle
    return s;
}

namespace detail {
GameObject* ResolveObject(Handle h) {
    return g_current ? g_current->Resolve(h) : nullptr;
}
Component* ResolveComponent(Handle h) {
    return g_current ? g_current->ResolveComponent(h) : nullptr;
}
void ThrowDeadRef(const char* what) {
    throw std::logic_error(what);
}
}  // namespace detail

// Ids start at 1, so the zero in an empty FindObjectOfType cache matches no world. Worlds nest:
// each remembers the one before it and restores it on destruction, so they must end in reverse
// order of creation.
World::World() : id_(++g_worlds), previous_(g_current), scheduler_(std::make_unique<Scheduler>()) {
    g_current = this;
    objects_.reserve(1024);
    components_.reserve(4096);
    order_.reserve(4096);
    for (auto& list : stepOrder_) list.reserve(4096);
    pendingStart_.reserve(1024);
    destroyQueue_.reserve(256);
    flushBatch_.reserve(256);
}

World::~World() {
    // Scene objects take the normal destroy path while this world is still current, so handles
    // used in their last hooks still resolve.
    tearingDown_ = true;
    DestroyAllSceneObjects();
    FlushDestroyed();
    // Templates go last; they never ran hooks, so they are simply released.
    for (auto& slot : objects_)
        if (slot.obj && !slot.obj->parent_) ReleaseObject(*slot.obj);
    scheduler_->Clear();
    g_current = previous_;
}

World* World::current() {
    return g_current;
}

GameObject& World::NewObject(std::string name, GameObject* parent, bool asTemplate) {
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
        // Room for every slot to come back, so a destroy in play never grows the free list.
        if (freeObjects_.capacity() < objects_.capacity()) freeObjects_.reserve(objects_.capacity());
    }
    // A reused slot gets a new serial, which is what invalidates old handles: after slot 7 goes
    // from serial 12 to 41, the handle {7, 12} resolves to null.
    auto& slot = objects_[index];
    slot.obj = std::make_unique<GameObject>(*this, std::move(name));
    slot.serial = NextSerial();
    GameObject& o = *slot.obj;
    o.handle_ = {index, slot.serial};
    // A child of a template is a template too, whatever the caller asked for. This must be settled
    // before Link, which reads inScene_ to decide whether a parentless object joins the roots.
    o.template_ = asTemplate || (parent && parent->template_);
    o.inScene_ = !o.template_;
    ++liveObjects_;
    Link(o, parent);
    return o;
}

GameObject& World::CreateObject(std::string name, GameObject* parent, bool wake) {
    GameObject& o = NewObject(std::move(name), parent, false);
    if (wake && (!parent || parent->activeInHierarchy())) PropagateActivation(o, true);
    return o;
}

GameObject& World::CreateTemplate(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true);
}

// Under an inactive parent nothing happens now; the object wakes when that parent's activation
// reaches it.
void World::ActivateCreated(GameObject& root) {
    if (root.template_ || root.activeInHierarchy_) return;
    if (root.parent_ && !root.parent_->activeInHierarchy()) return;
    if (root.activeSelf_) PropagateActivation(root, true);
}

// A template without a parent goes into no list, so only the slot table leads to it.
void World::Link(GameObject& child, GameObject* parent) {
    child.parent_ = parent;
    if (parent)
        parent->children_.push_back(&child);
    else if (child.inScene_)
        roots_.push_back(&child);
}

void World::Unlink(GameObject& child) {
    auto& list = child.parent_ ? child.parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), &child);
    if (it != list.end()) list.erase(it);
    child.parent_ = nullptr;
}

// Position 0 of listSlot_ is the place in order_, and h + 1 the place in step list h. With hook
// bits 0 and 2 set, positions 0, 1 and 3 are filled. Bit h must stand for the same hook that
// StepList maps to h, or a pass would visit the wrong components.
void World::RegisterComponent(Component& c) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.emplace_back();
        if (freeComponents_.capacity() < components_.capacity())
            freeComponents_.reserve(components_.capacity());
    }
    components_[index] = {&c, NextSerial()};
    ++version_;
    c.handle_ = {index, components_[index].serial};
    c.order_ = nextOrder_++;
    c.listSlot_[0] = static_cast<std::uint32_t>(order_.size());
    order_.push_back(&c);
    for (std::size_t h = 0; h < stepOrder_.size(); ++h)
        if (c.stepHooks_ & (1u << h)) {
            c.listSlot_[h + 1] = static_cast<std::uint32_t>(stepOrder_[h].size());
            stepOrder_[h].push_back({&c, c.onEnableCalled_});
        }
}

// An object marked for destruction still resolves until ReleaseObject clears its slot.
GameObject* World::Resolve(Handle h) const {
    if (!h || h.index >= objects_.size()) return nullptr;
    const auto& slot = objects_[h.index];
    return slot.serial == h.serial ? slot.obj.get() : nullptr;
}

Component* World::ResolveComponent(Handle h) const {
    if (!h || h.index >= components_.size()) return nullptr;
    const auto& slot = components_[h.index];
    return slot.serial == h.serial ? slot.ptr : nullptr;
}

// Start runs once in a component's life, and the pending flag keeps one that is switched off and
// on before the pass from being queued twice.
void World::QueueStart(Component& c) {
    if (c.started_ || c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStart_.push_back(&c);
}

void World::MarkSwitchedOn(const Component& c, bool on) {
    for (std::size_t h = 0; h < stepOrder_.size(); ++h) {
        if (!(c.stepHooks_ & (1u << h))) continue;
        auto& list = stepOrder_[h];
        const std::uint32_t slot = c.listSlot_[h + 1];
        // The stored place is trusted only if the entry there is still this component.
        if (slot < list.size() && list[slot].c == &c) list[slot].on = on;
    }
}

void World::EnableComponent(Component& c) {
    if (c.onEnableCalled_) return;
    // Set before the hook, so a nested call from OnEnable returns at once. Start is queued first
    // as well, ahead of anything the hook enables.
    c.onEnableCalled_ = true;
    MarkSwitchedOn(c, true);
    QueueStart(c);
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    // OnDisable goes out only to answer an earlier OnEnable. A queued Start stays queued;
    // RunPendingStarts drops it if the component is still off.
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    MarkSwitchedOn(c, false);
    c.OnDisable();
}

// Parents switch before their children in both directions. The flag changes before any listener or
// hook runs, so they see the new state and a repeated call does nothing. Children that are off
// themselves stop the descent, and their subtree stays asleep.
void World::PropagateActivation(GameObject& o, bool active) {
    if (o.template_ || o.destroying_) return;
    if (active) {
        if (o.activeInHierarchy_ || !o.activeSelf_) return;
        o.activeInHierarchy_ = true;
        NotifyActivation(o, true);
        // Every Awake of the object first, then every OnEnable; hooks may change things as they go.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!o.activeInHierarchy()) return;
            // Awake also runs on disabled components, and only on the first activation; later ones
            // repeat just OnEnable.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
        }
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!o.activeInHierarchy()) return;
            if (c.enabled_) EnableComponent(c);
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            if (!o.activeInHierarchy()) return;
            PropagateActivation(*o.children_[i], true);
        }
    } else {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            if (o.activeInHierarchy_) return;  // reactivated from inside a hook
            DisableComponent(*o.components_[i]);
        }
        // After the OnDisable hooks, so calls they schedule on this object are dropped too.
        CancelCallsOf(o);
        NotifyActivation(o, false);
        for (std::size_t i = 0; i < o.children_.size(); ++i) PropagateActivation(*o.children_[i], false);
    }
}

void World::CancelCallsOf(GameObject& o) {
    scheduler_->CancelObject(o.handle_.serial);
}

// Starts can queue more starts and so reallocate the list, hence the index and the fixed count.
// Each entry is nulled as it is taken. With two pending and C queued meanwhile, the list goes from
// [null, null, C] to [C].
void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Only those pending now: a component made during these starts waits for the next pass.
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        c->pendingStart_ = false;
        pendingStart_[i] = nullptr;
        if (c->started_ || c->owner_->destroying_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        // Set before the call, so a component that toggles itself inside Start is not queued
        // again.
        c->started_ = true;
        c->Start();
    }
    // Keep what was queued during the pass, in order.
    std::size_t w = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i)
        if (pendingStart_[i]) pendingStart_[w++] = pendingStart_[i];
    pendingStart_.resize(w);
}

// The whole subtree drops out of searches and loses its scheduled calls at once, while its hooks
// wait for FlushDestroyed. Raising the version makes cached FindObjectOfType answers expire.
void World::MarkDestroying(GameObject& o) {
    o.destroying_ = true;
    ++version_;
    CancelCallsOf(o);
    for (GameObject* c : o.children_) MarkDestroying(*c);
}

void World::Destroy(GameObject& object) {
    // Also covers a descendant of an object already destroyed, since marking reached it.
    if (object.destroying_) return;
    if (object.template_) return;  // templates are assets; copies are destroyed instead
    MarkDestroying(object);
    destroyQueue_.push_back(&object);
}

void World::DestroyAllSceneObjects() {
    // Destroy unlinks nothing, so the root list can be walked directly.
    for (GameObject* r : roots_) Destroy(*r);
}

void World::DestroyNow(GameObject& o) {
    // An object can be reached twice, through its own queue entry and through its parent's; its
    // hooks run only the first time.
    if (o.hooksDone_) return;
    o.hooksDone_ = true;
    // Pre-order: the object's own components, then its descendants'.
    const bool wasActive = o.activeInHierarchy_;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Called directly because PropagateActivation ignores objects being destroyed. Every
        // OnDisable of the object comes before its first OnDestroy, and OnDestroy runs even if the
        // object was inactive.
        if (wasActive) DisableComponent(c);
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->OnDestroy();
    o.activeInHierarchy_ = false;
    if (wasActive) NotifyActivation(o, false);
    for (std::size_t i = 0; i < o.children_.size(); ++i) DestroyNow(*o.children_[i]);
}

// Frees the subtree from the leaves up and runs no lifecycle hooks. The caller must already have
// taken the root out of its parent's list or the roots.
void World::ReleaseObject(GameObject& o) {
    for (GameObject* c : o.children_) {
        c->parent_ = nullptr;
        ReleaseObject(*c);
    }
    o.children_.clear();
    for (auto& c : o.components_) {
        // Listeners run while the component is alive and its handle still resolves, so they can
        // look up their own state for it.
        for (auto& l : destroyedListeners_) l(*c);
        auto& slot = components_[c->handle_.index];
        slot = {};
        ++version_;
        freeComponents_.push_back(c->handle_.index);
        // A hole instead of an erase, which would shift the stored places of all later components.
        Leave(order_, *c, 0);
        for (std::size_t h = 0; h < stepOrder_.size(); ++h)
            if (c->stepHooks_ & (1u << h)) Leave(stepOrder_[h], *c, h + 1);
        orderDirty_ = true;
        if (c->pendingStart_)
            for (auto& p : pendingStart_)
                if (p == c.get()) p = nullptr;
    }
    const std::uint32_t index = o.handle_.index;
    --liveObjects_;
    objects_[index].serial = 0;
    // The slot is emptied before the object's destructor runs, so a lookup from there no longer
    // finds it.
    auto owned = std::move(objects_[index].obj);  // freed when this scope ends
    freeObjects_.push_back(index);
}

void World::Leave(std::vector<Component*>& list, const Component& c, std::size_t which) {
    const std::uint32_t slot = c.listSlot_[which];
    if (slot < list.size() && list[slot] == &c) list[slot] = nullptr;
}

void World::Leave(std::vector<StepEntry>& list, const Component& c, std::size_t which) {
    const std::uint32_t slot = c.listSlot_[which];
    if (slot < list.size() && list[slot].c == &c) list[slot] = {};
}

// Moves entries down in place and keeps creation order. Stored places must follow: in [A, null,
// B], B goes from 2 to 1, and a stale 2 would make MarkSwitchedOn miss it.
void World::Compact(std::vector<StepEntry>& list, std::size_t which) {
    std::size_t w = 0;
    for (const StepEntry& e : list)
        if (e.c) {
            e.c->listSlot_[which] = static_cast<std::uint32_t>(w);
            list[w++] = e;
        }
    list.resize(w);
}

void World::Compact(std::vector<Component*>& list, std::size_t which) {
    std::size_t w = 0;
    for (Component* c : list)
        if (c) {
            c->listSlot_[which] = static_cast<std::uint32_t>(w);
            list[w++] = c;
        }
    list.resize(w);
}

// Must not run inside a ForEachLive pass or a start pass: it frees components and shrinks lists
// whose length those loops have already read. Nor may a hook call it, because the batch is a
// shared member.
void World::FlushDestroyed() {
    // OnDestroy may destroy more; take the queue in rounds.
    while (!destroyQueue_.empty()) {
        flushBatch_.clear();
        // Swapping keeps the reserved storage of both vectors in use.
        flushBatch_.swap(destroyQueue_);
        // All hooks of the batch run before anything is freed, so an OnDestroy can still reach
        // other objects in it.
        for (GameObject* o : flushBatch_) DestroyNow(*o);
        for (GameObject* o : flushBatch_) {
            // Children of a destroyed parent are released with it.
            if (o->parent_ && o->parent_->destroying_) continue;
            Unlink(*o);
            ReleaseObject(*o);
        }
    }
    flushBatch_.clear();
    if (orderDirty_) {
        Compact(order_, 0);
        for (std::size_t h = 0; h < stepOrder_.size(); ++h) Compact(stepOrder_[h], h + 1);
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                            pendingStart_.end());
        orderDirty_ = false;
    }
}

// Copies a subtree without waking it, and records where each source object and component went. One
// map serves both kinds because their serials never coincide short of wrap-around.
GameObject& World::CloneTree(GameObject& src, GameObject* parent,
                             std::unordered_map<std::uint32_t, Handle>& map,
                             std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject& o = NewObject(src.name, parent, false);
    o.tag = src.tag;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    // Written without a stamp: Instantiate later sets the root's position, and version() picks
    // that stamp up for the descendants through their parents.
    o.transform_.localPosition_ = src.transform_.localPosition_;
    o.transform_.localRotation_ = src.transform_.localRotation_;
    o.transform_.localScale_ = src.transform_.localScale_;
    map[src.handle_.serial] = o.handle_;
    for (const auto& c : src.components_) {
        if (!c->clone_)
            throw std::logic_error("component " + std::string(c->typeName()) + " cannot be copied");
        auto copy = c->clone_(*c);
        Component* raw = o.Attach(std::move(copy));
        map[c->handle_.serial] = raw->handle_;
        pairs.emplace_back(raw, c.get());
    }
    for (GameObject* child : src.children_) CloneTree(*child, &o, map, pairs);
    return o;
}

GameObject& World::Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    std::unordered_map<std::uint32_t, Handle> map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    // The order matters. The whole tree is copied first because a field may refer to a part copied
    // later; then references are redirected and the root placed, so the first Awake sees its own
    // hierarchy in its final pose.
    GameObject& root = CloneTree(original, parent, map, pairs);
    // References into the copied hierarchy follow the copy; others stay as they were.
    const RemapFn remap = [&map](Handle h) {
        // If the source has serials 10 and 11, a field holding 11 gets the copy's handle, while
        // one holding 50 is returned unchanged. A null handle stays null, as serial 0 is never
        // handed out.
        auto it = map.find(h.serial);
        return it == map.end() ? h : it->second;
    };
    // Fields registered on a base type are fields of the copy too.
    const std::function<void(Component&, const TypeInfo&)> remapFields = [&](Component& c,
                                                                             const TypeInfo& t) {
        for (const auto& f : t.fields)
            if (f.remap) f.remap(c, remap);
        for (const TypeInfo* b : t.bases) remapFields(c, *b);
    };
    for (auto& [copy, src] : pairs)
        if (const TypeInfo* t = copy->type_) remapFields(*copy, *t);
    // The pose is in world space, so the setters convert it through the parent linked during the
    // copy.
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
    if (root.activeSelf_ && (!parent || parent->activeInHierarchy())) PropagateActivation(root, true);
    return root;
}

// Hooks run only if the effective state changes, so a move between two active parents is silent.
// There is no check for cycles here; Transform::SetParent makes it before calling.
void World::Reparent(GameObject& o, GameObject* parent) {
    const bool was = o.activeInHierarchy_;
    Unlink(o);
    Link(o, parent);
    const bool now = o.activeSelf_ && (!parent || parent->activeInHierarchy());
    if (was != now) PropagateActivation(o, now);
}

GameObject& World::Instantiate(GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// Searches in slot order, and slots are reused, so among equal names the match need not be the
// oldest.
GameObject* World::Find(std::string_view name) const {
    for (const auto& slot : objects_) {
        const GameObject* o = slot.obj.get();
        if (o && o->inScene_ && o->activeInHierarchy() && o->name == name) return slot.obj.get();
    }
    return nullptr;
}

// For "Root/Child" the head is "Root" and FindChild gets "Child". If one root of that name lacks
// the child, later roots with the same name are tried.
GameObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->destroying_ || r->name != head) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* c = r->FindChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}

// Returns the earliest created match, whether or not it is active.
Component* World::FindComponentByTypeName(std::string_view type) const {
    for (Component* c : order_)
        if (c && c->owner_->inScene_ && !c->owner_->destroying_ && c->typeName() == type) return c;
    return nullptr;
}

// The callback must not add components, since growing order_ would invalidate this loop.
void World::ForEachComponent(const std::function<void(Component&)>& fn) const {
    for (Component* c : order_)
        if (c && c->owner_->inScene_ && !c->owner_->destroying_) fn(*c);
}

GameObject& Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    // Needs a current world, whereas Destroy below takes the world from the object itself.
    return World::current()->Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject& object) {
    object.world().Destroy(object);
}

}  // namespace qw
