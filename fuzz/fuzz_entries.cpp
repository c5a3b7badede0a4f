#include "fuzz_entries.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include "fuzz_bounds.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "replay/run_file.hpp"
#include "replay/run_file_error.hpp"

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
    } catch (const replay::RunFileError&) {
    }
}

}  // namespace qw::fuzz
