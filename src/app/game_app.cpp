#include "app/game_app.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/asset_search.hpp"
#include "app/build_fingerprint.hpp"
#include "app/frame_loop.hpp"
#include "app/game_session.hpp"
#include "app/register_types.hpp"
#include "platform/assets/asset_catalog.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/data_dir.hpp"
#include "platform/system/log.hpp"
#include "platform/system/output_file.hpp"
#include "platform/system/random.hpp"
#include "replay/kept_runs.hpp"
#include "replay/run_file_error.hpp"

namespace qw::app {

namespace {

// Runs before the session is prepared, so set-up and the first scene already see the time given
// with --now.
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
    const AssetFolders assets = FindAssets(AssetPlacesOf(o.assets));
    const AssetCatalog catalog(assets.root, assets.fallback);
    ClipLibrary lib;
    try {
        lib = ClipLibrary::LoadFolder(catalog.Dir("audio"));
    } catch (const std::runtime_error& e) {
        throw ConfigError(e.what());  // a broken sound definition is a broken asset
    }
    if (!lib.Find(o.renderAudio->first))
        throw UsageError("--render-audio: no sound or tune named \"" + o.renderAudio->first + "\"");
    try {
        RenderClipToWav(lib, o.renderAudio->first, o.renderAudio->second);
    } catch (const std::runtime_error& e) {
        throw UsageError(std::string("--render-audio: ") + e.what());
    }
    std::printf("wrote %s\n", o.renderAudio->second.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw UsageError("--render-audio: cannot write to the standard output: " +
                         std::string(errno ? std::strerror(errno) : "write failed"));
    return 0;
}

// A folder given with --assets that is not there would quietly run the game's own assets.
void CheckAssetFolder(const Options& o) {
    // FindAssets would refuse a missing folder too, but with a ConfigError and status 3; checked
    // here, it counts as a bad command line, status 2.
    if (o.assets.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.assets, ec))
        throw UsageError("--assets: no such folder " + o.assets.string());
}

// Copies a kept run out of the data folder, checked first: a damaged one is not passed on.
int ExportRun(const Options& o) {
    const auto dataDir = o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir;
    const replay::KeptRuns kept(dataDir / "runs");
    const auto file = kept.Find(o.exportRun->first);
    if (!file)
        throw UsageError("--export-run: no " + o.exportRun->first + " run kept in " +
                         (dataDir / "runs").string());
    RegisterAllTypes();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = replay::EncodeRunFile(replay::OpenRunFile(*file));
    } catch (const replay::RunFileError& e) {
        throw UsageError(std::string("--export-run: ") + e.what());
    }
    // An output asked for: written whole or not at all, a device or pipe written through, each write checked.
    const std::string why = WriteOutputFile(
        o.exportRun->second, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!why.empty())
        throw UsageError("--export-run: cannot write " + o.exportRun->second.string() + ": " + why);
    std::printf("wrote %s (%zu bytes)\n", o.exportRun->second.string().c_str(), bytes.size());
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw UsageError("--export-run: cannot write to the standard output: " +
                         std::string(errno ? std::strerror(errno) : "write failed"));
    return 0;
}

// The file to play back: a kept run by its name ("best", "last", "last-2"), else the file given.
std::filesystem::path ReplayFile(const Options& o) {
    const std::string which = o.replay->string();
    if (!replay::KeptRuns::IsName(which)) return *o.replay;
    const auto dataDir = o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir;
    const auto file = replay::KeptRuns(dataDir / "runs").Find(which);
    if (!file) throw UsageError("--replay: no " + which + " run kept in " + (dataDir / "runs").string());
    return *file;
}

// The run file, refused with one line when this build cannot play it.
replay::RunFile OpenReplay(const Options& o) {
    RegisterAllTypes();  // the run's calls are checked against the game's components
    const std::filesystem::path file = ReplayFile(o);
    try {
        replay::RunFile run = replay::OpenRunFile(file);
        try {
            replay::CheckSameBuild(run.start.build, ThisBuild(o));
        } catch (const replay::RunFileError& e) {
            throw replay::RunFileError(file.string() + ": " + e.what());
        }
        return run;
    } catch (const replay::RunFileError& e) {
        throw UsageError(std::string("--replay: ") + e.what());
    }
}

int Replay(Options o, AllocationCounter allocations) {
    replay::RunFile run = OpenReplay(o);
    // The run's own start: its scene, its length, its frame and its calendar.
    o.scene = run.start.scene;
    // It ends with the run's last frame; --frames stops it early (and in the browser plays it as
    // fast as the page can, as it does any run of a known length).
    if (o.frames) o.frames = std::min(*o.frames, static_cast<std::int64_t>(run.frames));
    o.windowSize = std::make_pair(static_cast<int>(run.start.width), static_cast<int>(run.start.height));
    Calendar::SetNow(DateTime::FromSeconds(run.start.calendarSeconds));
    auto session = std::make_unique<GameSession>();
    PrepareSession(o, *session, std::make_unique<replay::RunReplayer>(std::move(run)));
    try {
        session->engine->LoadSceneNow(o.scene);
        return o.headless ? RunHeadlessFrames(o, *session, allocations)
                          : RunWindowedFrames(o, std::move(session), allocations);
    } catch (const replay::RunFileError& e) {
        throw UsageError(std::string("--replay: ") + e.what());
    }
}

}  // namespace

int RunGame(const Options& o, AllocationCounter allocations) {
    Debug::SetEcho(true);
    try {
        CheckAssetFolder(o);
        if (o.renderAudio) return RenderAudio(o);
        if (o.exportRun) return ExportRun(o);
        if (o.replay) return Replay(o, allocations);
        SetClock(o);
        Random::InitState(o.seed ? *o.seed : Random::InitFromEntropy());
        auto session = std::make_unique<GameSession>();
        PrepareSession(o, *session);
        session->engine->LoadSceneNow(o.scene);
        return o.headless ? RunHeadlessFrames(o, *session, allocations)
                          : RunWindowedFrames(o, std::move(session), allocations);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        return 2;
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "quarnwick: %s\n", e.what());
        return 3;
    }
}

}  // namespace qw::app
