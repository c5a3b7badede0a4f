/*
 * Builds one JSON object from two sources: game values looked up by name through the registry, and
 * frame costs already gathered in FrameCosts. A table pairs each report key with a dotted source
 * name, and one reader resolves them all, so a further game value needs just a row. The names are
 * plain text matched at run time: one that matches nothing gives null, not an error, so renaming a
 * registered static, type or field means changing its row too.
 */
#include "app/run_report.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine/engine.hpp"

namespace qw::app {

namespace {
using json = nlohmann::json;

// A report value comes from a registered static ("scr_playerProfile.carrots") or from a field
// of the single live component of a type ("scr_player.score"); null while neither exists.
json Read(Engine& engine, const char* source) {
    const std::string s = source;
    // The whole dotted name is tried as a static first, so a static wins over a component field of
    // the same name.
    if (const StaticInfo* st = Registry::FindStatic(s)) return st->get();
    const auto dot = s.find('.');
    if (dot == std::string::npos) return nullptr;
    // For "scr_player.score" this looks for a component of type scr_player, then for its field
    // score.
    Component* c = engine.world().FindComponentByTypeName(s.substr(0, dot));
    if (!c || !c->typeInfo()) return nullptr;
    const FieldInfo* f = c->typeInfo()->field(s.substr(dot + 1));
    return f ? f->dump(*c) : json(nullptr);
}

struct Entry {
    const char* key;
    const char* source;
};
const Entry kEntries[] = {
    {"mode", "scr_sceneManager.gameMode"},
    {"score", "scr_player.score"},
    {"highScore", "scr_playerProfile.highScore"},
    {"speedLvl", "scr_speedometer.speedLvl"},
    {"carrots", "scr_playerProfile.carrots"},
    {"landings", "scr_player.landings"},
    {"falls", "scr_water.falls"},
    {"carrotsCollected", "scr_playerProfile.counter_ingameCarrotsCollected"},
    {"chickensStomped", "scr_playerProfile.counter_chickensStomped"},
    {"turtlesStomped", "scr_playerProfile.counter_turtlesStomped"},
    {"kangaroosRidden", "scr_playerProfile.counter_kangaroosRidden"},
    {"owlFlights", "scr_playerProfile.counter_owlFlights"},
    {"continues", "scr_rescueMe.paidContinues"},
};
}  // namespace

json BuildRunReport(Engine& engine, const FrameCosts& costs) {
    json r;
    r["frames"] = engine.frames();
    r["scene"] = engine.sceneName();
    for (const auto& e : kEntries) r[e.key] = Read(engine, e.source);
    // With no frames counted the mean is 0, which avoids dividing by zero.
    r["update_us_mean"] = costs.frames > 0 ? costs.updateMicrosSum / static_cast<double>(costs.frames) : 0.0;
    r["update_us_max"] = costs.updateMicrosMax;
    r["update_us_p99"] = costs.updateMicros.Percentile(0.99);
    // A mean over the second half's frames alone: 30 allocations in 60 frames give 0.5.
    r["allocs_per_frame"] = costs.framesSecondHalf > 0 ? static_cast<double>(costs.allocsSecondHalf) /
                                                             static_cast<double>(costs.framesSecondHalf)
                                                       : 0.0;
    // Real frame intervals exist only in a window; headless frames are exact, so these read 0 there.
    r["frame_ms_mean"] = costs.frameIntervalsMs.Mean();
    r["frame_ms_sd"] = costs.frameIntervalsMs.Spread();
    r["frame_ms_max"] = costs.frameIntervalsMs.Max();
    r["frame_ms_switch"] = costs.sceneChangeFrameMsMax;
    r["launch_ms"] = costs.launchMillis;
    return r;
}

}  // namespace qw::app
