#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace qw {

class Engine;

// What the dump reads from systems that live outside the core.
struct DumpSources {
    std::function<float()> masterVolume;
    std::function<nlohmann::json()> prefs;
    std::function<nlohmann::json()> log;
    // Further top-level fields, such as what an SDK's own screens show.
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> extra;
};

// frame, time, timeScale, masterVolume, statics, objects (with every registered field), prefs, log.
nlohmann::json BuildStateDump(Engine& engine, const DumpSources& sources);
// Writes the dump; a file that cannot be written is reported by the exception it throws.
void WriteStateDump(Engine& engine, const DumpSources& sources, const std::string& file);

}  // namespace qw
