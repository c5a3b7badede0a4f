/*
 * Keeps the process-wide description of component types and static variables, which lets scenes,
 * scripts and dumps reach them by name. Registrations wait in a queue until RegisterQueued runs
 * them; each then creates or resets a TypeInfo and appends fields, methods and bases to it.
 * Lookups and SendMessage read the same tables. Each TypeInfo is held by pointer and reused when
 * its type registers again, so its address stays valid while the tables grow.
 */
#include "platform/core/registry.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace qw {

namespace {
// byType points into the objects that types owns. queuedRun is the index of the next queued
// registration to run.
struct Tables {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::vector<StaticInfo> statics;
    std::vector<void (*)()> queued;
    std::size_t queuedRun = 0;
};
// Built on first use, so a registration made during static initialization finds the tables ready
// whatever the order of the source files.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

// The type's own check goes first, so the range test only sees a value the type accepts.
std::optional<std::string> FieldCheck::operator()(const json& j, const LoadContext& ctx) const {
    if (auto err = accepts(j, ctx)) return err;
    if (ranged) return CheckRange(j, lo, hi);
    return std::nullopt;
}

// Own fields come before inherited ones, so a derived type's field hides a base's of the same
// name. The pointer goes into a vector and lasts only until that type's fields change.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    for (const TypeInfo* b : bases)
        if (const FieldInfo* f = b->field(n)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    for (const TypeInfo* b : bases)
        if (const MethodInfo* m = b->method(n)) return m;
    return nullptr;
}

// A type counts as its own kind. A declared base that is not registered yet is missing from bases
// and so does not match.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    return std::any_of(bases.begin(), bases.end(), [&](const TypeInfo* b) { return b->IsA(other); });
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    auto& t = tables();
    if (auto it = t.byType.find(type); it != t.byType.end()) {
        // Registering twice (tests re-run registration) starts the description afresh.
        TypeInfo& existing = *it->second;
        // Emptied in place because other types' bases, and callers that cached the pointer, refer
        // to this very object.
        existing.fields.clear();
        existing.methods.clear();
        existing.bases.clear();
        existing.baseTypes.clear();
        existing.name = std::move(name);
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    // Taken before info is moved into the list; the move leaves the object where it is.
    TypeInfo& ref = *info;
    // Types that named this one as their base before it existed.
    for (const auto& other : t.types)
        if (std::find(other->baseTypes.begin(), other->baseTypes.end(), type) != other->baseTypes.end())
            other->bases.push_back(&ref);
    t.byType[type] = info.get();
    t.types.push_back(std::move(info));
    return ref;
}

// The type index is recorded even when the base is unknown; Add searches baseTypes later and
// completes the link. A repeated declaration changes nothing.
void Registry::AddBase(TypeInfo& t, std::type_index base) {
    if (std::find(t.baseTypes.begin(), t.baseTypes.end(), base) != t.baseTypes.end()) return;
    t.baseTypes.push_back(base);
    if (const TypeInfo* b = Find(base)) t.bases.push_back(b);
}

void Registry::Queue(void (*registration)()) {
    tables().queued.push_back(registration);
}

// queuedRun persists between calls, so a later call runs only what was queued since.
void Registry::RegisterQueued() {
    auto& t = tables();
    // By index: a registration may queue another.
    for (; t.queuedRun < t.queued.size(); ++t.queuedRun) t.queued[t.queuedRun]();
}

void Registry::AddField(TypeInfo& t, std::string_view name, const FieldOps& ops, BoundData forAssign,
                        BoundData forDump) {
    FieldInfo f;
    f.name = name;
    f.typeName = ops.typeName();
    f.check.accepts = ops.accepts;
    f.assign = {ops.assign, forAssign};
    f.dump = {ops.dump, forDump};
    // Remapping works on the member itself, as assigning does, so it shares that binding.
    if (ops.remap) f.remap = {ops.remap, forAssign};
    t.fields.push_back(std::move(f));
}

// Needs a field registered just before. The first range is taken as is, later ones intersect: 0 to
// 10, then 5 to 20, leaves 5 to 10.
void Registry::NarrowLastField(TypeInfo& t, double lo, double hi) {
    FieldCheck& c = t.fields.back().check;
    c.lo = c.ranged ? std::max(c.lo, lo) : lo;
    c.hi = c.ranged ? std::min(c.hi, hi) : hi;
    c.ranged = true;
}

void Registry::AddMethod(TypeInfo& t, std::string_view name, const MethodOps& ops, BoundData method) {
    MethodInfo m;
    m.name = name;
    m.arity = ops.arity;
    if (ops.argTypeName) m.argType = ops.argTypeName();
    m.call = {ops.call, method};
    m.parseArg = ops.parseArg;
    t.methods.push_back(std::move(m));
}

void Registry::AddStatic(std::string_view owner, std::string_view name, const StaticOps& ops,
                         BoundData variable) {
    StaticInfo s;
    if (!owner.empty()) {
        s.name = owner;
        s.name += '.';
    }
    s.name += name;
    s.typeName = ops.typeName();
    s.get = {ops.get, variable};
    s.set = {ops.set, variable};
    auto& list = tables().statics;
    // The full name is the key: registering "a.b" again replaces the entry instead of listing it
    // twice.
    auto it = std::find_if(list.begin(), list.end(), [&](const StaticInfo& e) { return e.name == s.name; });
    if (it != list.end())
        *it = std::move(s);
    else
        list.push_back(std::move(s));
}

const TypeInfo* Registry::Find(std::string_view name) {
    for (const auto& t : tables().types)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const StaticInfo* Registry::FindStatic(std::string_view name) {
    for (const auto& s : tables().statics)
        if (s.name == name) return &s;
    return nullptr;
}

const std::vector<std::unique_ptr<TypeInfo>>& Registry::types() {
    return tables().types;
}
const std::vector<StaticInfo>& Registry::statics() {
    return tables().statics;
}

Component* Registry::AddByName(GameObject& o, std::string_view type) {
    const TypeInfo* t = Find(type);
    // An unknown name, or a type without a default constructor, gives null and leaves the object
    // untouched.
    if (!t || !t->create) return nullptr;
    return o.AddComponentInstance(t->create());
}

const TypeInfo* FindTypeInfo(std::type_index t) {
    return Registry::Find(t);
}
const std::string& TypeInfoName(const TypeInfo& t) {
    return t.name;
}

void SendMessage(GameObject& target, std::string_view method, const Value& arg) {
    // By index: a handler may add components to the object.
    const auto& comps = target.components();
    // The size is read again on each pass, since the list may have grown during a call.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        const TypeInfo* t = c.typeInfo();
        // A component without type information has no method table to search, so it is passed
        // over.
        if (!t) continue;
        if (const MethodInfo* m = t->method(method)) m->call(c, arg);
    }
}

}  // namespace qw
