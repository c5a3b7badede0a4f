#include "app/game_app.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/asset_search.hpp"
#include "app/frame_loop.hpp"
#include "app/game_session.hpp"
#include "platform/assets/asset_catalog.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"

namespace qw::app {

namespace {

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
    if (o.assets.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.assets, ec))
        throw UsageError("--assets: no such folder " + o.assets.string());
}

}  // namespace

int RunGame(const Options& o, AllocationCounter allocations) {
    Debug::SetEcho(true);
    try {
        CheckAssetFolder(o);
        if (o.renderAudio) return RenderAudio(o);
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
