// Every place the game reads or appends to, met with every kind of file that is not a regular one (a
// pipe nobody writes, a link to /dev/zero, a link to /dev/null, a folder, a socket): nothing blocks,
// nothing is read without end. A loader throws its own error naming the file and its kind (the exit
// code comes from that type); a store moves it aside and starts from its defaults; a cache reads a
// miss and renders again; the analytics log says so once and the calls go on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/register_types.hpp"
#include "platform/assets/config_error.hpp"
#include "platform/assets/json_file.hpp"
#include "platform/assets/project_settings.hpp"
#include "platform/audio/clip_cache.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/synth_parse.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/usage_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_textures.hpp"
#include "platform/sdk/local_analytics.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/system/cache_file.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "services/ServiceIds.hpp"
#include "services/ad_config.hpp"
#include "support/build_paths.hpp"
#include "support/file_kinds.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// Matches any part of a line, so a test can give only the stable part of a message. SetUp clears
// the log, so a hit comes from the test that is running.
bool Logged(const std::string& text) {
    for (const std::string& line : Debug::Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
// Streamed into failing expectations, so that a missing message shows what was logged in its
// place.
std::string AllLines() {
    std::string all;
    for (const std::string& line : Debug::Lines()) all += line + "\n";
    return all;
}

// Each test runs once for each entry of kFileKinds: kind is what to create, says the words the
// message must hold. A test calls Make, then does the read, then ends the guard with
// TearDownGuard; ExpectError takes that last step itself.
class FileKinds : public testing::TestWithParam<FileKindCase> {
  protected:
    // The folders must exist before Make can put a file in them. The engine's asset root is the
    // temporary folder, which is why a bare scene name such as "s" leads to scenes/s.json there.
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        app::RegisterAllTypes();
        for (const char* d : {"scenes", "prefabs", "config", "audio", "sprites", "data"})
            fs::create_directories(dir_.path() / d);
        EngineOptions o;
        o.assets = dir_.path();
        engine_ = std::make_unique<Engine>(o);
        loader_ = std::make_unique<SceneLoader>(*engine_);
        SceneLoader::Install(*engine_, *loader_);
    }
    // The loader was built on the engine, so it goes first. SpriteLibrary is reached through
    // static calls and outlives the fixture; without the reset, a sprite looked up for one kind of
    // file could answer for the next.
    void TearDown() override {
        loader_.reset();
        engine_.reset();
        SpriteLibrary::Reset();
        Debug::Clear();
        Debug::SetEcho(true);
    }

    // Puts a file of this case's kind at the path under the test's folder, and guards against a hang on it.
    fs::path Make(const std::string& relative) {
        const fs::path path = dir_.path() / relative;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a path.
        EXPECT_TRUE(MakeFileKind(GetParam().kind, path)) << path;
        // The watch starts here, so Make belongs just before the read it covers. Assigning also
        // drops the guard of an earlier Make.
        guard_ = std::make_unique<HangGuard>(path, std::chrono::seconds(5));
        return path;
    }
    void TearDownGuard() {
        // Ends only this function when there is no guard; the calling test goes on. The reset
        // below leaves none, so a second read needs a new guard first.
        ASSERT_TRUE(guard_);
        EXPECT_FALSE(guard_->hung()) << "blocked on " << GetParam().name;
        guard_.reset();
    }
    // The loader's error: its type, the file and what it is.
    template <class Error>
    void ExpectError(const std::function<void()>& load, const fs::path& file) {
        const auto start = std::chrono::steady_clock::now();
        try {
            load();
            ADD_FAILURE() << "loaded " << file;
        } catch (const Error& e) {
            // The handler also takes types derived from Error. An exception of another type passes
            // through and gtest reports it as a failure.
            const std::string what = e.what();
            // Path, colon and kind must stand together, so naming the file in one place and the
            // kind in another is not enough.
            EXPECT_NE(what.find(file.string() + ": " + GetParam().says), std::string::npos) << what;
            EXPECT_LT(what.size(), 300u) << what;
        }
        TearDownGuard();
        // Tighter than the guard's five seconds: a read that ends by itself but takes three still
        // fails.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }

    // Declared first and so destroyed last: the guard, loader and engine are gone before the
    // folder they use.
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<HangGuard> guard_;
};

// Exit code 2 comes from UsageError.
TEST_P(FileKinds, AScriptIsAUsageErrorNamingTheFile) {
    const fs::path file = Make("script.json");
    ExpectError<UsageError>([&] { (void)Script::Load(file); }, file);
}

// Exit code 3 comes from ConfigError.
TEST_P(FileKinds, ASceneIsAConfigErrorNamingTheFile) {
    const fs::path file = Make("scenes/s.json");
    ExpectError<ConfigError>([&] { loader_->LoadScene("s"); }, file);
}

TEST_P(FileKinds, APrefabIsAConfigErrorNamingTheFile) {
    const fs::path file = Make("prefabs/p.json");
    ExpectError<ConfigError>([&] { loader_->Prefab("p"); }, file);
}

TEST_P(FileKinds, TheProjectSettingsAreAConfigErrorNamingTheFile) {
    const fs::path file = Make("config/project.json");
    ExpectError<ConfigError>([&] { (void)ProjectSettings::Load(file); }, file);
}

TEST_P(FileKinds, TheServicesConfigurationIsAConfigErrorNamingTheFile) {
    const fs::path file = Make("config/services.json");
    ExpectError<ConfigError>([&] { ServiceIds::Load(file); }, file);
    // ExpectError has used up the guard that Make set, and the second loader reads the same file.
    guard_ = std::make_unique<HangGuard>(file, std::chrono::seconds(5));
    ExpectError<ConfigError>([&] { AdConfig::Load(file); }, file);
}

// The game turns a sound folder's runtime_error into a ConfigError (exit code 3).
TEST_P(FileKinds, ASoundDefinitionOrWaveIsAnErrorNamingTheFile) {
    // Each file is met twice, through the folder load and straight through ReadWav. The .json goes
    // to ReadWav as well, and the expected message is still about the kind of file.
    for (const char* name : {"audio/sfx.json", "audio/sampled.wav"}) {
        SCOPED_TRACE(name);
        const fs::path file = Make(name);
        ExpectError<std::runtime_error>([&] { (void)ClipLibrary::LoadFolder(dir_.path() / "audio"); }, file);
        guard_ = std::make_unique<HangGuard>(file, std::chrono::seconds(5));
        ExpectError<std::runtime_error>([&] { (void)ReadWav(file); }, file);
        // Otherwise the second round's folder load would still meet sfx.json and could name that
        // instead. remove_all takes a folder too, and removes a link without touching its target.
        fs::remove_all(file);
    }
}

TEST_P(FileKinds, ASpriteIsDrawnAsNothingWithOneLine) {
    const fs::path file = Make("sprites/thing.svg");
    // Nothing is thrown for a sprite; UINT32_MAX is the slot that stands for no sprite.
    EXPECT_EQ(SpriteLibrary::Slot("thing"), UINT32_MAX);
    TearDownGuard();
    EXPECT_TRUE(Logged(file.string())) << AllLines();
}

TEST_P(FileKinds, TheSpritePivotTableIsSkippedWithOneLine) {
    // A sound sprite beside the unreadable table: it must still get a slot, which shows that only
    // the pivots are lost.
    dir_.Write("sprites/dot.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>");
    const fs::path file = Make("sprites/README.md");
    EXPECT_NE(SpriteLibrary::Slot("dot"), UINT32_MAX);
    TearDownGuard();
    EXPECT_TRUE(Logged(file.string() + ": " + GetParam().says)) << AllLines();
}

TEST_P(FileKinds, AClipCacheEntryIsAMissAndIsReplacedByTheNextStore) {
    const ClipDefinition beep =
        ParseClipDefinitions(R"({"sounds": {"beep": {"freq": 440, "envelope": {"hold": 0.01}}}})", "d.json")
            .front();
    const ClipCache cache(dir_.path() / "cache");
    fs::create_directories(cache.folder());
    // The entry's name comes from the cache itself, so that the file stands exactly where
    // Load(beep) will look. This relies on entries lying directly in the cache folder.
    const fs::path file = Make("cache/" + cache.EntryPath(beep).filename().string());
    EXPECT_FALSE(cache.Load(beep));
    TearDownGuard();
    EXPECT_TRUE(Logged(file.filename().string() + " (" + GetParam().says)) << AllLines();
    if (GetParam().kind != FileKind::Folder) {  // a folder is not replaced by a rename
        cache.Store(beep, Synthesize(beep));
        // symlink_status looks at the entry itself, so a link left in place does not pass for the
        // stored file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_TRUE(cache.Load(beep));
    }
}

TEST_P(FileKinds, ASpriteCacheEntryIsAMissAndIsReplacedByTheNextStore) {
    fs::create_directories(dir_.path() / "cache");
    const fs::path file = Make("cache/" + CacheFile::EntryName("dot_0", 7, ".pixels"));
    EXPECT_FALSE(SpriteTextures::ReadCachedPixels(file, 7, 1, 1));
    TearDownGuard();
    EXPECT_TRUE(Logged(file.filename().string() + " (" + GetParam().says)) << AllLines();
    if (GetParam().kind != FileKind::Folder) {
        const std::uint32_t head[4] = {1, 1, SDL_PIXELFORMAT_RGBA32, 0};
        // Four 32-bit words make a 16-byte header, and one RGBA32 pixel adds 4, so the payload is
        // 20 bytes. The copy below overwrites the first 16 and leaves the pixel at 0xff.
        std::vector<unsigned char> payload(sizeof head + 4, 0xff);
        std::memcpy(payload.data(), head, sizeof head);
        EXPECT_TRUE(CacheFile::Write(file, 7, payload));
        EXPECT_TRUE(SpriteTextures::ReadCachedPixels(file, 7, 1, 1));
    }
}

TEST_P(FileKinds, ThePreferencesStoreMovesItAsideAndStartsFromDefaults) {
    const fs::path file = Make("data/prefs.sqlite");
    PreferencesStore store;
    EXPECT_TRUE(store.Open(file));
    TearDownGuard();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.MovedAsideTo().empty());
    // The key is absent from the fresh store, so the given default of 7 comes back.
    EXPECT_EQ(store.GetInt("ppCarrots", 7), 7);
    store.SetInt("ppCarrots", 25);
    EXPECT_EQ(store.GetInt("ppCarrots"), 25);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(Logged(file.string() + " could not be read (it " + GetParam().says)) << AllLines();
}

TEST_P(FileKinds, AJournalOfThePreferencesStoreIsRemovedAndTheValuesKept) {
    const fs::path file = dir_.path() / "data/prefs.sqlite";
    {
        // The block closes the store before its journal is replaced. SQLite's last close moves the
        // journal into the main file, so 25 no longer depends on the -wal file.
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("ppCarrots", 25);
    }
    fs::path wal = file;
    // Appends to the name itself; the /= operator would make "-wal" an entry below prefs.sqlite.
    wal += "-wal";
    Make("data/prefs.sqlite-wal");
    PreferencesStore store;
    EXPECT_TRUE(store.Open(file));
    TearDownGuard();
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_EQ(store.GetInt("ppCarrots"), 25);
    EXPECT_TRUE(Logged(wal.string() + " " + GetParam().says)) << AllLines();
}

TEST_P(FileKinds, TheGameServicesStoreMovesItAsideAndStartsAfresh) {
    const fs::path file = Make("data/gameservices.sqlite");
    LocalGameServicesOptions options;
    options.displayName = "tester";
    options.achievements = {{"once", "Once", 0, "Report it once"}};
    LocalGameServices services(file, options);
    TearDownGuard();
    EXPECT_TRUE(services.DatabaseAvailable());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(Logged(file.string() + " " + GetParam().says)) << AllLines();
    // Only the start of the new name is matched; what follows ".corrupt-" is left open.
    EXPECT_TRUE(Logged("; moved to " + file.string() + ".corrupt-")) << AllLines();
}

TEST_P(FileKinds, TheAnalyticsLogIsRefusedOnceAndTheCallsGoOn) {
    const fs::path file = Make("data/analytics.jsonl");
    LocalAnalyticsOptions options;
    options.clock = [] { return std::int64_t{1234}; };
    auto analytics = std::make_shared<LocalAnalytics>(file, options);
    // Three calls against one expected error: a log that tried and complained each time would
    // count 3.
    for (int i = 0; i < 3; ++i) analytics->SetUserId("someone");
    TearDownGuard();
    EXPECT_EQ(Debug::ErrorCount(), 1u) << AllLines();
    EXPECT_TRUE(Logged("analytics: cannot open " + file.string() + ": " + GetParam().says)) << AllLines();
}

// The name becomes part of the test's name, so gtest needs it unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FileKinds, testing::ValuesIn(kFileKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw::test
