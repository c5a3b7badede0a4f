#pragma once
#include <functional>
#include <nlohmann/json.hpp>

namespace qw {

class Engine;

// What the dump reads from systems that live outside the core.
struct DumpSources {
    std::function<float()> masterVolume;
    std::function<nlohmann::json()> prefs;
    std::function<nlohmann::json()> log;
    // Adds fields of systems the core does not know.
    std::function<void(nlohmann::json&)> extra;
};

// frame, time, timeScale, masterVolume, statics, objects (with every registered field), prefs, log.
nlohmann::json BuildStateDump(Engine& engine, const DumpSources& sources);
// Writes the dump; a file that cannot be written is reported by the exception it throws.
void WriteStateDump(Engine& engine, const DumpSources& sources, const std::string& file);

}  // namespace qw
