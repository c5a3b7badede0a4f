#pragma once
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qw {

class Engine;
class GameObject;

// Where an interface object shows on the screen: x, y, width, height in pixels from the bottom left.
using ScreenRectOf = std::function<std::optional<std::array<float, 4>>(const GameObject&)>;

// What the dump reads from systems that live outside the core.
struct DumpSources {
    std::function<float()> masterVolume;
    std::function<nlohmann::json()> prefs;
    std::function<nlohmann::json()> log;
    // Lays the interface out as it shows now; asked once a dump, before the objects.
    std::function<ScreenRectOf()> screenRects;
    // Further top-level fields, such as what an SDK's own screens show; a source that returns a
    // discarded value leaves its field out of that dump.
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> extra;
};

// frame, time, timeScale, masterVolume, statics, objects (with every registered field), prefs, log.
nlohmann::json BuildStateDump(Engine& engine, const DumpSources& sources);
// Writes the dump whole or not at all; a file that cannot be written throws UsageError("cannot write
// <file>: <why>"), which the caller puts in its own words (--dump, a script's step).
void WriteStateDump(Engine& engine, const DumpSources& sources, const std::string& file);

}  // namespace qw
