#pragma once
// Everything one run of the binary sets up before its first frame: settings, preferences, the
// engine with its systems in frame order, the scene loader.
#include <memory>

#include "app/ads_setup.hpp"
#include "app/analytics_setup.hpp"
#include "app/command_line.hpp"
#include "app/game_services_setup.hpp"
#include "platform/automation/state_dump.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/system/prefs_store.hpp"
#include "replay/kept_runs.hpp"
#include "replay/run_recorder.hpp"
#include "replay/run_replayer.hpp"

namespace qw {
class RenderSystem;
}

namespace qw::app {

struct GameSession {
    PreferencesStore prefs;
    std::unique_ptr<AdsSession>
        ads;  // gone after the engine: the scene lets go of its ads as it is torn down
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameServicesSession> gameServices;  // gone before the engine: no frame runs without it
    std::unique_ptr<AnalyticsSession> analytics;        // likewise
    std::unique_ptr<SceneLoader> loader;
    DumpSources dumpSources;
    RenderSystem* render = nullptr;  // owned by the engine
    std::unique_ptr<replay::KeptRuns> keptRuns;
    std::unique_ptr<replay::RunRecorder> recorder;  // every run but a replay's
    std::unique_ptr<replay::RunReplayer> replayer;  // --replay
    std::filesystem::path throwawayDir;             // a replay's data folder, gone with the session

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();
};

// Throws ConfigError for broken settings and UsageError for a bad script. With a replayer the
// session plays its run back and writes none of the player's stores.
void PrepareSession(const Options& options, GameSession& session,
                    std::unique_ptr<replay::RunReplayer> replayer = nullptr);

}  // namespace qw::app
