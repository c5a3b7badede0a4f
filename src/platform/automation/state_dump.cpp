/*
 * Builds a JSON picture of the running engine and writes it to a file. BuildStateDump takes the
 * clock and scene values, then the registered statics, then walks the object tree from its roots
 * through DumpObject, and last asks the optional sources for what lies outside the core.
 * WriteStateDump turns the result into text and reports a failed write as UsageError.
 */
#include "platform/automation/state_dump.hpp"

#include <stdexcept>

#include "platform/automation/usage_error.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "platform/system/output_file.hpp"

namespace qw {

namespace {
using json = nlohmann::json;

// Appends to one flat array, parent before children; the tree can be rebuilt from each entry's
// "path".
void DumpObject(const GameObject& o, const ScreenRectOf& rectOf, json& out) {
    json obj;
    obj["path"] = o.Path();
    obj["active"] = o.activeSelf();
    obj["activeInHierarchy"] = o.activeInHierarchy();
    obj["layer"] = o.layer();
    obj["tag"] = o.tag;
    const Vector3 p = o.transform().position();
    const Vector3 s = o.transform().localScale();
    obj["position"] = {p.x, p.y, p.z};
    obj["localScale"] = {s.x, s.y, s.z};
    // With no rect function, or no rect for this object, the field is left out rather than written
    // as null.
    if (rectOf)
        if (const std::optional<std::array<float, 4>> r = rectOf(o)) obj["screenRect"] = *r;
    json comps = json::object();
    for (const auto& c : o.components()) {
        const TypeInfo* t = c->typeInfo();
        // Without type info there is neither a name nor a field list to write.
        if (!t) continue;
        json fields = json::object();
        fields["enabled"] = c->enabled();
        for (const auto& f : t->fields) fields[f.name] = f.dump(*c);
        for (const TypeInfo* b : t->bases)
            for (const auto& f : b->fields) fields[f.name] = f.dump(*c);
        // Two components of one type on an object keep both.
        std::string key = t->name;
        // The first keeps the plain name; the second gets "#2" after it, the third "#3".
        for (int n = 2; comps.contains(key); ++n) key = t->name + "#" + std::to_string(n);
        comps[key] = std::move(fields);
    }
    obj["components"] = std::move(comps);
    out.push_back(std::move(obj));
    for (const GameObject* c : o.children()) DumpObject(*c, rectOf, out);
}
}  // namespace

json BuildStateDump(Engine& engine, const DumpSources& sources) {
    json d;
    d["frame"] = engine.frames();
    d["scene"] = engine.sceneName();
    d["time"] = Time::timeAsDouble();
    d["timeScale"] = Time::timeScale();
    // Reads as full volume when no source is given.
    d["masterVolume"] = sources.masterVolume ? sources.masterVolume() : 1.0f;
    json statics = json::object();
    for (const auto& s : Registry::statics()) statics[s.name] = s.get();
    d["statics"] = std::move(statics);
    json objects = json::array();
    // Fetched once and shared by the objects below, so their rects come from one layout.
    const ScreenRectOf rectOf = sources.screenRects ? sources.screenRects() : ScreenRectOf{};
    for (const GameObject* r : engine.world().roots())
        if (!r->isDestroying()) DumpObject(*r, rectOf, objects);
    d["objects"] = std::move(objects);
    d["prefs"] = sources.prefs ? sources.prefs() : json::object();
    d["log"] = sources.log ? sources.log() : json::array();
    // Runs last, so an extra named like a field above replaces it.
    for (const auto& [name, source] : sources.extra) {
        if (!source) continue;
        // A source with nothing to say leaves its field out.
        if (json value = source(); !value.is_discarded()) d[name] = std::move(value);
    }
    return d;
}

void WriteStateDump(Engine& engine, const DumpSources& sources, const std::string& file) {
    // Text that is not UTF-8 (a damaged store, say) is shown replaced rather than failing the dump.
    const std::string text =
        BuildStateDump(engine, sources).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // An empty string means the write succeeded.
    if (const std::string why = WriteOutputFile(file, {text, "\n"}); !why.empty())
        throw UsageError("cannot write " + file + ": " + why);
}

}  // namespace qw
