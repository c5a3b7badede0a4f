#include "app/game_app.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/game_services_setup.hpp"
#include "app/register_types.hpp"
#include "app/run_report.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/automation/script_system.hpp"
#include "platform/automation/state_dump.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/effects/effects_stepper.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/data_dir.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/system/random.hpp"
#include "services/ServiceIds.hpp"

namespace qw::app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 30.0;
constexpr std::int64_t kDefaultHeadlessFrames = 300;

// Starts each frame's input afresh; the device reader replaces it where there are devices.
class InputFrameSystem : public EngineSystem {
  public:
    void BeginFrame(Engine&) override { Input::state().BeginFrame(); }
};

std::filesystem::path AssetRoot(const Options& o) {
    if (!o.assets.empty()) return o.assets;
    return std::filesystem::path(QW_SOURCE_DIR) / "assets";
}

// A fixture folder may bring its own configuration; otherwise the game's applies.
std::filesystem::path ConfigFile(const Options& o, const char* name) {
    const auto own = AssetRoot(o) / "config" / name;
    if (std::filesystem::exists(own)) return own;
    return std::filesystem::path(QW_SOURCE_DIR) / "assets" / "config" / name;
}

nlohmann::json PrefsAsJson(const PreferencesStore& store) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& e : store.Entries()) std::visit([&](const auto& v) { j[e.key] = v; }, e.value);
    return j;
}

void SetClock(const Options& o) {
    if (!o.now) {
        if (o.headless) Calendar::SetNow(Calendar::Now());  // headless time follows frames
        return;
    }
    DateTime now{};
    std::string why;
    if (!Calendar::TryParseIso(*o.now, now, &why))
        throw UsageError("--now: expected YYYY-MM-DDTHH:MM:SS, got \"" + *o.now + "\"" +
                         (why.empty() ? "" : ": " + why));
    Calendar::SetNow(now);
}

int RenderAudio(const Options& o) {
    const auto lib = ClipLibrary::LoadFolder(AssetRoot(o) / "audio");
    RenderClipToWav(lib, o.renderAudio->first, o.renderAudio->second);
    std::printf("wrote %s\n", o.renderAudio->second.c_str());
    return 0;
}

// The parts of a run that outlive one scene: settings, preferences, the engine and its systems.
struct Session {
    PreferencesStore prefs;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameServicesSession> gameServices;  // gone before the engine: no frame runs without it
    std::unique_ptr<SceneLoader> loader;
    DumpSources dumpSources;
};

void Prepare(const Options& o, Session& s) {
    const auto assets = AssetRoot(o);
    ProjectSettings::SetActive(ProjectSettings::Load(ConfigFile(o, "project.json")));
    ServiceIds::Load(ConfigFile(o, "services.json"));

    const auto dataDir = o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir;
    s.prefs.Open(dataDir / kPrefsFileName);
    PlayerPrefs::Bind(&s.prefs);

    RegisterAllTypes();

    EngineOptions eo;
    eo.fixedStep = ProjectSettings::Active().fixedStep;
    eo.headless = o.headless;
    eo.assets = assets;
    s.engine = std::make_unique<Engine>(eo);
    s.engine->AddSystem(std::make_unique<InputFrameSystem>());
    s.gameServices = std::make_unique<GameServicesSession>(*s.engine, ServiceIds::Settings(), dataDir);
    EffectsStepper::Install(*s.engine);

    s.dumpSources.masterVolume = [] { return 1.0f; };
    s.dumpSources.prefs = [&s] { return PrefsAsJson(s.prefs); };
    s.dumpSources.log = [] {
        nlohmann::json lines = nlohmann::json::array();
        for (auto& l : Debug::Lines(200)) lines.push_back(std::move(l));
        return lines;
    };

    if (o.script) {
        ScriptHooks hooks;
        Engine* engine = s.engine.get();
        DumpSources* sources = &s.dumpSources;
        hooks.dump = [engine, sources](const std::string& file) { WriteStateDump(*engine, *sources, file); };
        hooks.screenshot = [](const std::string& file) {
            Debug::LogError("screenshot " + file + ": no renderer in this build");
        };
        s.engine->AddSystem(std::make_unique<ScriptSystem>(Script::Load(*o.script), std::move(hooks)));
    }

    s.loader = std::make_unique<SceneLoader>(*s.engine);
    SceneLoader::Install(*s.engine, *s.loader);
}

int RunHeadless(const Options& o, Session& s, AllocationCounter allocations) {
    Engine& engine = *s.engine;
    const std::int64_t frames = o.frames.value_or(kDefaultHeadlessFrames);
    const std::int64_t secondHalf = frames / 2;
    FrameCosts costs;
    std::uint64_t allocsAtHalf = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (i == secondHalf && allocations) allocsAtHalf = allocations();
        Calendar::Advance(kHeadlessFrame);
        engine.Frame(kHeadlessFrame);
        const double us = engine.lastUpdateSeconds() * 1e6;
        costs.updateMicrosSum += us;
        if (us > costs.updateMicrosMax) costs.updateMicrosMax = us;
        ++costs.frames;
    }
    if (allocations) costs.allocsSecondHalf = allocations() - allocsAtHalf;
    costs.framesSecondHalf = frames - secondHalf;

    if (o.dump) WriteStateDump(engine, s.dumpSources, *o.dump);
    if (o.report) {
        std::cout << BuildRunReport(engine, costs).dump() << std::endl;
    }
    return 0;
}

}  // namespace

int RunGame(const Options& o, AllocationCounter allocations) {
    Debug::SetEcho(true);
    try {
        if (o.renderAudio) return RenderAudio(o);
        SetClock(o);
        Random::InitState(o.seed ? *o.seed : Random::InitFromEntropy());
        Session session;
        Prepare(o, session);
        session.engine->LoadSceneNow(o.scene);
        if (!o.headless) {
            std::fprintf(stderr, "quarnwick: this build runs headless only for now; add --headless\n");
            return 2;
        }
        const int status = RunHeadless(o, session, allocations);
        PlayerPrefs::Bind(nullptr);
        return status;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        return 2;
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        return 3;
    }
}

}  // namespace qw::app
