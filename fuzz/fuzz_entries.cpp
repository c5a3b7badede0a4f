#include "fuzz_entries.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "fuzz_bounds.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/clip_cache.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/sprite_textures.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/system/cache_file.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "replay/run_file.hpp"
#include "replay/run_file_error.hpp"
#include "services/ServiceIds.hpp"
#include "services/ad_config.hpp"

namespace qw::fuzz {

// One input read as a scene, as a prefab and as the project settings, the way the game reads them:
// each either loads or throws ConfigError.
void SceneLoaderInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    const auto scene = WriteInput("scenes/fz.json", data, size);
    WriteInput("prefabs/fz.json", data, size);
    EngineOptions o;
    o.assets = WorkDir();
    o.fallbackAssets = std::filesystem::path(QW_SOURCE_DIR) / "assets";
    {
        auto engine = std::make_unique<Engine>(o);
        SceneLoader loader(*engine);
        loader.SetObjectLimit(kMaxSceneObjects);
        SceneLoader::Install(*engine, loader);
        try {
            loader.LoadSceneFile(scene);
        } catch (const ConfigError&) {
        }
        try {
            loader.Prefab("fz");
        } catch (const ConfigError&) {
        }
    }
    const ProjectSettings game = ProjectSettings::Active();
    try {
        ProjectSettings::SetActive(ProjectSettings::Load(scene));
    } catch (const ConfigError&) {
    }
    ProjectSettings::SetActive(game);
    Debug::Clear();
}

// One input read as a --script file: it loads or throws UsageError.
void ScriptInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    const auto file = WriteInput("script.json", data, size);
    try {
        (void)Script::Load(file);
    } catch (const UsageError&) {
    }
}

// One input read as a sound definition file; what parses is synthesised too, cut to what one input
// may render (a tune of ours runs for half a minute).
void SoundDefinitionsInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    try {
        for (auto& clip : ParseClipDefinitions(Text(data, size), "fuzz.json"))
            (void)Synthesize(Bounded(std::move(clip)));
    } catch (const std::runtime_error&) {
    }
}

// One input as the preferences file the game opens: whatever it holds, the store opens (or moves it
// aside), reads, lists and writes without failing.
void PrefsStoreInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    std::error_code ec;
    std::filesystem::remove_all(WorkDir() / "prefs", ec);
    const auto file = WriteInput("prefs/prefs.sqlite", data, size);
    {
        PreferencesStore store;
        store.Open(file);
        for (const auto& e : store.Entries()) {
            (void)store.GetInt(e.key, 1);
            (void)store.GetString(e.key, "x");
        }
        store.SetInt("ppCarrots", 25);
        store.SetString("ppLastDay", "2024-01-01");
        (void)store.GetInt("ppCarrots");
    }
    Debug::Clear();
}

// One input as a run file opened for a replay or a ghost: it reads or throws RunFileError. The
// header caps the frames its input may hold.
void RunFileInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    try {
        const replay::RunFile run = replay::DecodeRunFile(std::span(data, size));
        (void)replay::EncodeRunFile(run);
        (void)replay::EncodePlay(run);  // what the server's verifier names the play by
    } catch (const replay::RunFileError&) {
    }
}

namespace {

std::uint32_t U32At(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t v = 0;
    if (at + sizeof v <= size) std::memcpy(&v, data + at, sizeof v);
    return v;
}

}  // namespace

// One input as a cache entry of a clip and of a sprite: read as it is (the header's checks), then
// with a header made right for the rest of it, so that the body's own counts and sizes are what the
// reader meets. Either reads back or is a damaged entry; nothing else.
void CacheEntryInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    constexpr std::size_t kHeader = 40;  // CacheFile's, before the payload
    const std::span<const unsigned char> body =
        size > kHeader ? std::span<const unsigned char>(data + kHeader, size - kHeader)
                       : std::span<const unsigned char>(data, size);
    std::error_code ec;
    std::filesystem::remove_all(WorkDir() / "cache", ec);

    static const ClipDefinition clip =
        ParseClipDefinitions(R"({"sounds": {"fz": {"freq": 440, "envelope": {"hold": 0.01}}}})", "fz.json")
            .front();
    const ClipCache clips(WorkDir() / "cache" / "clips");
    const auto clipFile = clips.EntryPath(clip);
    WriteInput("cache/clips/" + clipFile.filename().string(), data, size);
    (void)clips.Load(clip);
    CacheFile::Write(clipFile, ClipCache::Key(clip), body);
    (void)clips.Load(clip);

    // The caller knows the size it rasterises at; here it is the one the body's head names, when small.
    const auto side = [](std::uint32_t v) { return static_cast<int>(v >= 1 && v <= 64 ? v : 1 + v % 64); };
    const int w = side(U32At(body.data(), body.size(), 0)), h = side(U32At(body.data(), body.size(), 4));
    const std::uint64_t key = CacheFile::Hash(CacheFile::kHashStart, "fz");
    const auto spriteFile = WorkDir() / "cache" / "sprites" / CacheFile::EntryName("fz_0", key, ".pixels");
    WriteInput("cache/sprites/" + spriteFile.filename().string(), data, size);
    (void)SpriteTextures::ReadCachedPixels(spriteFile, key, w, h);
    CacheFile::Write(spriteFile, key, body);
    (void)SpriteTextures::ReadCachedPixels(spriteFile, key, w, h);
    Debug::Clear();
}

// One input as assets/config/services.json, read the way the game reads it at launch: the ids and
// providers, then the ads section. Each loads or throws ConfigError; the shipped file is put back.
void ServicesConfigInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    const auto file = WriteInput("config/services.json", data, size);
    const AdConfig ads = AdConfig::Active();
    bool loaded = false;
    try {
        ServiceIds::Load(file);
        loaded = true;
    } catch (const ConfigError&) {
    }
    try {
        AdConfig::Load(file);
    } catch (const ConfigError&) {
    }
    if (loaded) ServiceIds::Load(std::filesystem::path(QW_SOURCE_DIR) / "assets/config/services.json");
    AdConfig::SetActive(ads);
    Debug::Clear();
}

// One input as the local game-services database the provider opens: whatever it holds, the provider
// opens it (or moves it aside), signs in, reports and lists without failing.
void GameServicesStoreInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    Prepare();
    std::error_code ec;
    std::filesystem::remove_all(WorkDir() / "services", ec);
    const auto file = WriteInput("services/gameservices.sqlite", data, size);
    LocalGameServicesOptions options;
    options.displayName = "fuzz";
    options.achievements = {{"once", "Once", 0, "Report it once"}, {"steps", "Steps", 5, "Five steps"}};
    options.leaderboards = {{"board", "Board"}};
    options.clock = [] { return std::int64_t{1700000000000}; };
    {
        LocalGameServices services(file, options);
        services.Activate();
        services.Authenticate([](bool) {});
        services.Pump();
        services.ReportProgress("once", 100, [](bool) {});
        services.IncrementAchievement("steps", 2, [](bool) {});
        services.ReportScore(42, "board", [](bool) {});
        services.Pump();
        (void)services.AchievementsScreen();
        (void)services.LeaderboardScreen("board", 10);
    }
    Debug::Clear();
}

// One input as a command line: arguments split at zero bytes (a few dozen, each short), parsed as
// main does, with the --now it names read as the clock would read it.
void CommandLineInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return;
    const std::string_view text = Text(data, std::min<std::size_t>(size, 4096));
    std::vector<std::string> args{"quarnwick"};
    for (std::size_t at = 0; at <= text.size() && args.size() < 64;) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        args.emplace_back(text.substr(at, std::min<std::size_t>(end - at, 256)));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        const app::Options o = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        if (o.now) {
            DateTime now{};
            std::string why;
            (void)Calendar::TryParseIso(*o.now, now, &why);
        }
    } catch (const UsageError&) {
    }
}

}  // namespace qw::fuzz
