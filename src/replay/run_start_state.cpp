#include "replay/run_start_state.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/game_services.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/screen.hpp"
#include "replay/run_file_error.hpp"
#include "shared/control_choice.hpp"

namespace qw::replay {

RunStart CaptureRunStart(const BuildFingerprint& build, const Engine& engine) {
    RunStart s;
    const Time::State& t = Time::state();
    s.frames = engine.frames();
    s.fixedSteps = engine.fixedSteps();
    s.gameTime = t.gameTime;
    s.fixedTime = t.fixedTime;
    s.accumulator = t.accumulator;
    s.realTime = t.realTime;
    s.timeScale = t.timeScale;
    s.signedIn = ActiveGameServices::Get().IsAuthenticated();
    s.build = build;
    s.random = Random::SaveState();
    s.control = static_cast<std::uint8_t>(ControlChoice::currentController);
    s.width = static_cast<std::uint16_t>(Screen::width());
    s.height = static_cast<std::uint16_t>(Screen::height());
    s.calendarSeconds = Calendar::Now().ToSeconds();
    s.prefs = PlayerPrefs::Store().Entries();
    nlohmann::json statics = nlohmann::json::object();
    for (const auto& st : Registry::statics()) statics[st.name] = st.get();
    s.statics = statics.dump();
    return s;
}

void RestoreRunStart(const RunStart& start, Engine& engine) {
    engine.ResumeCounts(start.frames, start.fixedSteps);
    Time::State& t = Time::state();
    t.frame = start.frames;
    t.gameTime = start.gameTime;
    t.fixedTime = start.fixedTime;
    t.accumulator = start.accumulator;
    t.realTime = start.realTime;
    t.timeScale = start.timeScale;
    if (start.signedIn) {
        // The sign-in the run found done, done again before its first frame.
        GameServices& services = ActiveGameServices::Get();
        services.Activate();
        services.Authenticate([](bool) {});
        services.Pump();
    }
    Random::RestoreState(start.random);
    ControlChoice::currentController = static_cast<ControlChoice::controlType>(start.control);
    const nlohmann::json statics = nlohmann::json::parse(start.statics, nullptr, false);
    if (!statics.is_object()) throw RunFileError("statics: not a JSON object");
    for (const auto& [name, value] : statics.items()) {
        const StaticInfo* st = Registry::FindStatic(name);
        if (!st) throw RunFileError("statics: this game has no " + name);
        if (auto error = st->set(value)) throw RunFileError("statics: " + name + ": " + *error);
    }
}

}  // namespace qw::replay
