/*
 * Turns the JSON of a scene or prefab into game objects in four passes: expand, check, create,
 * assign. Build runs them for both LoadSceneFile and Prefab. Expander flattens the object tree
 * into Desc entries with the prefab copies merged in, CheckObject tests the entries against the
 * type registry, and objects are created only if the error list is still empty. FileContext
 * answers reference questions for the checking and assigning passes from the same Desc list.
 * Checking can itself build a referenced prefab, so one Build may run inside another;
 * loadingPrefabs_ is the stack that exposes a cycle.
 */
#include "platform/engine/scene_loader.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"

namespace qw {

namespace {

using json = nlohmann::json;

// CheckObject reports any key outside this list as unknown, so a key newly read in Build has to be
// added here too.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "prefab"};

// One object after prefab expansion, with its path in the file.
struct Desc {
    // Points into the JSON handed to Build or into Expander::storage, so both have to outlive the
    // entry.
    const json* j = nullptr;
    std::string path;
    std::string prefabFile;  // the prefab file the object comes from, empty for the file's own
    // Indices into Expander::descs rather than pointers, because that vector moves its elements as
    // it grows.
    std::vector<std::size_t> children;
    // Null until the create pass reaches the object; FileContext returns empty handles up to then.
    GameObject* built = nullptr;
};

// Said after an error in an object that comes from a prefab, which is where to fix it.
std::string InPrefab(const std::string& prefabFile) {
    return prefabFile.empty() ? std::string() : " (in prefab " + prefabFile + ")";
}

// The fallback also covers a name of the wrong type, so a path can be formed before CheckObject
// has reported the bad name. Siblings without a name all get the same path.
std::string NameOf(const json& o) {
    if (o.contains("name") && o["name"].is_string()) return o["name"].get<std::string>();
    return "GameObject";
}

// Overrides on a prefab instance: plain keys replace, components of a type merge into the
// prefab's first component of that type, children merge by name.
void Merge(json& base, const json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        if (key == "prefab") continue;
        // When the base has no such key, the override's array is taken whole by the last branch.
        if (key == "components" && base.contains("components") && it->is_array()) {
            for (const auto& oc : *it) {
                json* target = nullptr;
                // With {"type": "Door", "speed": 1, "open": false} in the base, an override
                // {"type": "Door", "speed": 3} changes speed and leaves open alone. An entry whose
                // type the base lacks, or that has no type, is appended; a malformed one is then
                // reported by CheckObject.
                if (oc.is_object() && oc.contains("type"))
                    for (auto& bc : base["components"])
                        if (bc.is_object() && bc.value("type", json()) == oc["type"]) {
                            target = &bc;
                            break;
                        }
                if (target)
                    for (auto f = oc.begin(); f != oc.end(); ++f) (*target)[f.key()] = *f;
                else
                    base["components"].push_back(oc);
            }
        } else if (key == "children" && base.contains("children") && it->is_array()) {
            for (const auto& ochild : *it) {
                json* target = nullptr;
                // A child that is itself a prefab instance is appended and never matched by name.
                // Other children match the first base child of the same name, and those without a
                // name match as "GameObject".
                if (ochild.is_object() && !ochild.contains("prefab"))
                    for (auto& bchild : base["children"])
                        if (NameOf(bchild) == NameOf(ochild)) {
                            target = &bchild;
                            break;
                        }
                if (target)
                    Merge(*target, ochild);
                else
                    base["children"].push_back(ochild);
            }
        } else {
            // The value is replaced whole: an override position of [1, 2] keeps no z from the
            // prefab.
            base[key] = *it;
        }
    }
}

// Rewrites object references that start at `from` so they start at `to`.
void RebaseReferences(json& j, const std::string& from, const std::string& to) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The character after the match must end the string or be a slash, so that a longer name
        // is not cut. From "@Gate" to "@Level/Gate2", "@Gate/Door" becomes "@Level/Gate2/Door",
        // while "@Gateway" stays as it is.
        if (s.rfind(from, 0) == 0 && (s.size() == from.size() || s[from.size()] == '/'))
            j = to + s.substr(from.size());
    } else if (j.is_array() || j.is_object()) {
        for (auto& item : j) RebaseReferences(item, from, to);
    }
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

// The lambda holds the loader by reference, so the loader must outlive its use as scene builder.
// The engine passed to the callback is ignored; scenes go into the engine the loader was
// constructed with.
void SceneLoader::Install(Engine& engine, SceneLoader& loader) {
    engine.sceneBuilder = [&loader](Engine&, const std::string& name) { loader.LoadScene(name); };
}

bool SceneLoader::HasPrefab(const std::string& name) const {
    return engine_.assets().Has("prefab", name);
}

// Parses a prefab file once and keeps the result. The returned reference stays valid while other
// prefabs are added, because a std::map does not move its elements. The file and where arguments
// only name the place that asked, for the error text.
const json& SceneLoader::PrefabSource(const std::string& name, const std::string& file,
                                      const std::string& where) {
    if (auto it = prefabSources_.find(name); it != prefabSources_.end()) return it->second;
    const auto path = engine_.assets().FindFile("prefabs", name, {".json"});
    if (path.empty()) throw ConfigError(file + ": " + where + ": missing prefab " + name);
    json j = ReadJsonFile(path);
    if (!j.is_object()) throw ConfigError(path.string() + ": expected one object at the top");
    // Recorded along with the source, since Build looks the file up right after this call to label
    // errors inside the prefab.
    prefabFiles_[name] = path.string();
    return prefabSources_.emplace(name, std::move(j)).first->second;
}

namespace {

// No file of ours comes near it; past it a prefab nested in itself by hand would take the stack.
constexpr int kMaxObjectDepth = 64;

// Expands prefab instances and records every object with its path.
class Expander {
  public:
    // source gives a prefab's JSON and its file, or throws ConfigError.
    using Source = std::function<std::pair<const json*, std::string>(const std::string&, const std::string&)>;
    Expander(const std::string& file, std::size_t maxObjects, Source source)
        : file_(file), maxObjects_(maxObjects), source_(std::move(source)) {}

    std::vector<std::string> errors;
    std::deque<json> storage;  // expanded prefab copies live here; a deque keeps them in place
    std::vector<Desc> descs;
    std::vector<std::size_t> roots;

    void Run(const json& objects) {
        for (const auto& o : objects) {
            auto idx = Add(o, "", 0);
            if (idx) roots.push_back(*idx);
        }
    }

  private:
    std::string file_;
    std::size_t maxObjects_;
    Source source_;
    // Set by the first object over the limit, so that the limit is reported once and not for each
    // further object.
    bool tooMany_ = false;

    std::string Where(const std::string& path) const { return file_ + ": object \"" + path + "\""; }

    std::optional<std::size_t> Add(const json& o, const std::string& parentPath, int depth,
                                   const std::string& prefabFile = {}) {
        // A first path, good for messages before the object is known to be usable; "?" stands in
        // for an entry that has no name because it is not an object.
        const std::string path =
            (parentPath.empty() ? "" : parentPath + "/") + (o.is_object() ? NameOf(o) : "?");
        if (!o.is_object()) {
            errors.push_back(Where(path) + ": expected an object" + InPrefab(prefabFile));
            return std::nullopt;
        }
        // Roots have depth 0, so an object at depth 64 is still accepted and its child at 65 is
        // refused. This also ends a prefab that keeps instancing itself during a scene load, where
        // loadingPrefabs_ may be empty.
        if (depth > kMaxObjectDepth) {
            errors.push_back(Where(path) + ": nested deeper than " + std::to_string(kMaxObjectDepth) +
                             " objects" + InPrefab(prefabFile));
            return std::nullopt;
        }
        // Tested before the entry is added: with a limit of 2 the third object is refused. Refused
        // objects are left out with their children, and the error keeps Build from creating
        // anything.
        if (descs.size() >= maxObjects_) {
            if (!tooMany_)
                errors.push_back(Where(path) + ": more than " + std::to_string(maxObjects_) +
                                 " objects once its prefabs are expanded" + InPrefab(prefabFile));
            tooMany_ = true;
            return std::nullopt;
        }
        std::optional<json> expanded;
        std::string from = prefabFile;
        if (o.contains("prefab")) {
            if (!o["prefab"].is_string()) {
                errors.push_back(Where(path) + ": field \"prefab\": expected a prefab name" +
                                 InPrefab(prefabFile));
                return std::nullopt;
            }
            try {
                auto [source, sourceFile] =
                    source_(o["prefab"].get<std::string>(), "object \"" + path + "\": field \"prefab\"");
                // A copy, because rebasing and merging change it while the cached source must stay
                // as read for the next instance.
                expanded = *source;
                from = std::move(sourceFile);
            } catch (const ConfigError& e) {
                errors.push_back(e.what());
                return std::nullopt;
            }
            // Inside the prefab, "@Root/..." means this instance, wherever it is placed.
            RebaseReferences(*expanded, "@" + NameOf(*expanded), "@" + path);
            // Merged after the rebasing, so references written on the instance itself keep the
            // paths of the surrounding file.
            Merge(*expanded, o);
        }
        // Only expanded prefabs are copied; any other object is read where it lies, since copying
        // every object with its children would copy each one again for every level above it.
        if (expanded) storage.push_back(std::move(*expanded));
        // A moved-from optional still counts as holding a value, so this test still tells the two
        // cases apart. The reference remains good while children push more copies, as a deque does
        // not move its elements when it grows at the end.
        const json& stored = expanded ? storage.back() : o;
        // Worked out again after the merge, since an instance without a name takes the prefab's.
        const std::string realPath = (parentPath.empty() ? "" : parentPath + "/") + NameOf(stored);
        // Parents are added before their children, so descs is in hierarchy order. The index is
        // kept instead of a reference because the recursive Add calls can reallocate the vector.
        const std::size_t index = descs.size();
        descs.push_back({&stored, realPath, from, {}, nullptr});
        if (stored.contains("children")) {
            if (!stored["children"].is_array()) {
                errors.push_back(Where(realPath) + ": field \"children\": expected an array" +
                                 InPrefab(from));
            } else {
                for (const auto& c : stored["children"]) {
                    auto ci = Add(c, realPath, depth + 1, from);
                    if (ci) descs[index].children.push_back(*ci);
                }
            }
        }
        return index;
    }
};

// Answers reference questions for one file, before building (from the descriptions) and while
// assigning (from the built objects).
class FileContext : public LoadContext {
  public:
    FileContext(const std::vector<Desc>& descs, Engine& engine, SceneLoader& loader)
        : descs_(descs), engine_(engine), loader_(loader) {
        // emplace keeps the first entry for a path, so with two siblings named "Coin" a reference
        // to that path means the earlier one.
        for (std::size_t i = 0; i < descs.size(); ++i) byPath_.emplace(descs[i].path, i);
    }
    bool HasObject(std::string_view path) const override { return Find(path) != nullptr; }
    // Reads the JSON because nothing is built yet when fields are checked. IsA lets a reference to
    // a base type be met by a derived component; ComponentAt applies the same test to the built
    // objects.
    bool HasComponent(std::string_view path, const TypeInfo& type) const override {
        const Desc* d = Find(path);
        if (!d || !d->j->contains("components") || !(*d->j)["components"].is_array()) return false;
        for (const auto& c : (*d->j)["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const TypeInfo* t = Registry::Find(c["type"].get<std::string>());
            if (t && t->IsA(type)) return true;
        }
        return false;
    }
    Handle ObjectAt(std::string_view path) const override {
        const Desc* d = Find(path);
        return d && d->built ? d->built->handle() : Handle{};
    }
    Handle ComponentAt(std::string_view path, const TypeInfo& type) const override {
        const Desc* d = Find(path);
        if (!d || !d->built) return {};
        for (const auto& c : d->built->components())
            if (c->typeInfo() && c->typeInfo()->IsA(type)) return c->handle();
        return {};
    }
    // A referenced prefab is built while the file is checked, so that its errors (a cycle back to
    // this file among them) stop this file before anything of it is built.
    bool HasPrefab(std::string_view name) const override {
        // Returns true even when building the prefab fails: the file exists, and the real cause
        // goes into prefabErrors, which Build adds to its list. The same failure met through
        // several fields is kept once.
        if (!engine_.assets().Has("prefab", name)) return false;
        try {
            loader_.Prefab(std::string(name));
        } catch (const ConfigError& e) {
            const std::string what = "prefab " + std::string(name) + ": " + e.what();
            if (std::find(prefabErrors.begin(), prefabErrors.end(), what) == prefabErrors.end())
                prefabErrors.push_back(what);
        }
        return true;
    }
    mutable std::vector<std::string> prefabErrors;
    // Called while assigning, after HasPrefab has built the template during the check, so this
    // normally just finds the kept one.
    Handle PrefabAt(std::string_view name) const override {
        return loader_.Prefab(std::string(name)).handle();
    }
    bool HasAsset(std::string_view kind, std::string_view name) const override {
        return engine_.assets().Has(kind, name);
    }

  private:
    const std::vector<Desc>& descs_;
    Engine& engine_;
    SceneLoader& loader_;
    std::unordered_map<std::string, std::size_t> byPath_;
    // Looks through descs_ at each call, so built pointers filled in after the constructor ran are
    // seen.
    const Desc* Find(std::string_view path) const {
        auto it = byPath_.find(std::string(path));
        return it == byPath_.end() ? nullptr : &descs_[it->second];
    }
};

// Only scale allows a single number, which ReadVector spreads over all axes: 2 becomes (2, 2, 2).
std::optional<std::string> CheckVector(const json& v, bool allowScalar) {
    if (allowScalar && v.is_number()) return detail::CheckFloat(v);
    return CheckNumbers(v, 2, 3);
}

// Relies on CheckVector having passed, as the elements are read without a test. The z argument
// fills a two-element array: Build passes 0 for position and 1 for scale, so a flat scale does not
// collapse the depth.
Vector3 ReadVector(const json& v, float z) {
    if (v.is_number()) return {v.get<float>(), v.get<float>(), v.get<float>()};
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : z};
}

// The shape selects the meaning: 90 is a turn about z, [0, 90] becomes Euler(0, 90, 0), and four
// numbers are quaternion components in the order written.
Quaternion ReadRotation(const json& v) {
    if (v.is_number()) return Quaternion::AngleZ(v.get<float>());
    if (v.size() == 4) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return Quaternion::Euler(v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f);
}

// The optional is dereferenced untested, which holds only because CheckObject has accepted the
// same value.
int ReadLayer(const json& v) {
    if (v.is_number()) return static_cast<int>(*detail::WholeNumber(v, 0, 31));
    return ProjectSettings::Active().LayerIndex(v.get<std::string>());
}

// Appends every problem instead of stopping at the first. The readers and the assign pass do no
// checks of their own, so whatever they rely on must be refused here.
void CheckObject(const Desc& d, const std::string& file, const LoadContext& ctx,
                 std::vector<std::string>& errors) {
    const json& o = *d.j;
    const std::string where = file + ": object \"" + d.path + "\"";
    auto err = [&](const std::string& field, const std::string& what) {
        errors.push_back(where + ": field \"" + field + "\": " + what + InPrefab(d.prefabFile));
    };
    for (auto it = o.begin(); it != o.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
            err(it.key(), "unknown field");
    if (o.contains("name") && !o["name"].is_string()) err("name", "expected a string");
    if (o.contains("tag") && !o["tag"].is_string()) err("tag", "expected a string");
    if (o.contains("active") && !o["active"].is_boolean()) err("active", "expected true or false");
    if (o.contains("layer")) {
        const json& l = o["layer"];
        const bool ok = detail::WholeNumber(l, 0, 31).has_value() ||
                        (l.is_string() && ProjectSettings::Active().LayerIndex(l.get<std::string>()) >= 0);
        if (!ok) err("layer", "expected a layer number 0-31 or a layer name");
    }
    if (o.contains("position"))
        if (auto e = CheckVector(o["position"], false)) err("position", *e);
    if (o.contains("scale"))
        if (auto e = CheckVector(o["scale"], true)) err("scale", *e);
    if (o.contains("rotation")) {
        const json& r = o["rotation"];
        if (r.is_number()) {
            if (auto e = detail::CheckFloat(r)) err("rotation", *e);
        } else if (auto e = CheckNumbers(r, 2, 4)) {
            // An array of 2 to 4 entries has the right shape, so the message about its contents is
            // kept; another shape, such as [0], gets the list of accepted forms.
            err("rotation", r.is_array() && r.size() >= 2 && r.size() <= 4
                                ? *e
                                : "expected degrees about z, [x, y, z] or a quaternion");
        }
    }
    if (!o.contains("components")) return;
    if (!o["components"].is_array()) {
        err("components", "expected an array");
        return;
    }
    for (const auto& c : o["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            err("components", "each component needs a \"type\"");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* t = Registry::Find(type);
        // A registered type without a create function cannot be added by name, so it is reported
        // like an unregistered one.
        if (!t || !t->create) {
            errors.push_back(where + ": component \"" + type + "\": unknown component type" +
                             InPrefab(d.prefabFile));
            continue;
        }
        // The loader handles "type" and "enabled" itself; any other key must be a field known to
        // the type, whose own check may ask ctx about objects, components, prefabs or assets.
        for (auto f = c.begin(); f != c.end(); ++f) {
            if (f.key() == "type") continue;
            if (f.key() == "enabled") {
                if (!f->is_boolean()) err(type + ".enabled", "expected true or false");
                continue;
            }
            const FieldInfo* fi = t->field(f.key());
            if (!fi) {
                err(type + "." + f.key(), "unknown field");
                continue;
            }
            if (auto e = fi->check(*f, ctx)) err(type + "." + f.key(), *e);
        }
    }
}

}  // namespace

// Returns the roots in file order and leaves waking them to the caller. The objects JSON must live
// until this returns, since the Desc entries point into it.
std::vector<GameObject*> SceneLoader::Build(const json& objects, const std::string& file, bool asTemplate) {
    Expander ex(file, objectLimit_, [&](const std::string& name, const std::string& where) {
        // Only prefabs being built through Prefab are on this stack; without the test, expanding
        // one of them inside itself would repeat down to a limit.
        if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end())
            throw ConfigError(file + ": " + where + ": prefab " + Cycle(name) + " contains itself");
        const json& source = PrefabSource(name, file, where);
        return std::pair<const json*, std::string>(&source, prefabFiles_[name]);
    });
    // Has to finish before FileContext is made, because its constructor indexes the paths that
    // exist at that moment.
    ex.Run(objects);
    FileContext ctx(ex.descs, engine_, *this);
    std::vector<std::string> errors = std::move(ex.errors);
    for (const Desc& d : ex.descs) CheckObject(d, file, ctx, errors);
    // Read after the loop above, which fills the list through the field checks.
    for (auto& e : ctx.prefabErrors) errors.push_back(file + ": " + e);
    if (!errors.empty()) {
        std::string all;
        for (const auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        throw ConfigError(all);
    }

    World& world = engine_.world();
    // Objects first, none awake, so every reference can be resolved before any hook runs.
    std::function<void(std::size_t, GameObject*)> create = [&](std::size_t i, GameObject* parent) {
        Desc& d = ex.descs[i];
        const json& o = *d.j;
        GameObject& g = asTemplate ? world.CreateTemplate(NameOf(o), parent)
                                   : world.CreateObject(NameOf(o), parent, false);
        // Makes the object reachable through ObjectAt and ComponentAt in the assign pass.
        d.built = &g;
        if (o.contains("tag")) g.tag = o["tag"].get<std::string>();
        if (o.contains("layer")) g.SetLayer(ReadLayer(o["layer"]));
        if (o.contains("active")) g.SetActive(o["active"].get<bool>());
        Transform& t = g.transform();
        if (o.contains("position")) t.SetLocalPosition(ReadVector(o["position"], 0));
        if (o.contains("rotation")) t.SetLocalRotation(ReadRotation(o["rotation"]));
        if (o.contains("scale")) t.SetLocalScale(ReadVector(o["scale"], 1));
        if (o.contains("components"))
            for (const auto& c : o["components"]) {
                // Components are added in file order, which the assign pass depends on to pair
                // them up again.
                Component* comp = Registry::AddByName(g, c["type"].get<std::string>());
                if (c.contains("enabled")) comp->SetEnabled(c["enabled"].get<bool>());
            }
        for (std::size_t ci : d.children) create(ci, &g);
    };
    for (std::size_t r : ex.roots) create(r, nullptr);

    // A second pass over everything, so a field may refer to an object that stands later in the
    // file.
    for (const Desc& d : ex.descs) {
        if (!d.j->contains("components")) continue;
        const auto& comps = (*d.j)["components"];
        const auto& built = d.built->components();
        // Entry k of the JSON belongs to built component k, so components() must list them in the
        // order they were added.
        for (std::size_t k = 0; k < comps.size() && k < built.size(); ++k) {
            Component& comp = *built[k];
            const TypeInfo* t = comp.typeInfo();
            for (auto f = comps[k].begin(); f != comps[k].end(); ++f) {
                if (f.key() == "type" || f.key() == "enabled") continue;
                // The field lookup cannot give null here: CheckObject has refused every key the
                // type does not know.
                t->field(f.key())->assign(comp, *f, ctx);
            }
        }
    }
    std::vector<GameObject*> roots;
    for (std::size_t r : ex.roots) roots.push_back(ex.descs[r].built);
    return roots;
}

// With x, a and b being built and a met again, the text starts at a and reads "a -> b -> a"; x is
// left out because it only leads to the cycle.
std::string SceneLoader::Cycle(const std::string& name) const {
    auto from = std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name);
    std::string cycle;
    for (auto it = from; it != loadingPrefabs_.end(); ++it) cycle += *it + " -> ";
    return cycle + name;
}

void SceneLoader::LoadSceneFile(const std::filesystem::path& file) {
    const json j = ReadJsonFile(file);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw ConfigError(file.string() + ": field \"objects\": expected an array of objects");
    const std::vector<GameObject*> roots = Build(j["objects"], file.string(), false);
    // Rule of a scene load: every object wakes, in hierarchy order, before any Start.
    for (GameObject* r : roots) engine_.world().ActivateCreated(*r);
}

void SceneLoader::LoadScene(const std::string& name) {
    const auto path = engine_.assets().FindFile("scenes", name, {".json"});
    if (path.empty())
        throw ConfigError("scene \"" + name + "\" not found in " + engine_.assets().Dir("scenes").string());
    LoadSceneFile(path);
}

GameObject& SceneLoader::Prefab(const std::string& name) {
    // A kept handle that no longer resolves means the template is gone from the world, so it is
    // built again below.
    if (auto it = prefabs_.find(name); it != prefabs_.end())
        if (GameObject* o = engine_.world().Resolve(it->second)) return *o;
    const auto path = engine_.assets().FindFile("prefabs", name, {".json"});
    if (path.empty())
        throw ConfigError("prefab \"" + name + "\" not found in " + engine_.assets().Dir("prefabs").string());
    // A prefab reached again while it is being built, through children or a field reference, would
    // build itself without end.
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end())
        throw ConfigError(path.string() + ": prefab " + Cycle(name) + " refers to itself");
    // Must be on the stack before Build runs, since both the expansion and the field checks look
    // there for a cycle.
    loadingPrefabs_.push_back(name);
    std::vector<GameObject*> roots;
    try {
        // Build takes an array, so the prefab's single object is wrapped in one.
        json one = json::array({ReadJsonFile(path)});
        roots = Build(one, path.string(), true);
    } catch (...) {
        // Without this a failed prefab would stay on the stack, and the next request for it would
        // be reported as a cycle.
        loadingPrefabs_.pop_back();
        throw;
    }
    loadingPrefabs_.pop_back();
    // Kept only after success, so a prefab that failed is tried again on the next request. There
    // is exactly one root, as Build throws if it was refused.
    prefabs_[name] = roots.front()->handle();
    return *roots.front();
}

}  // namespace qw
