// The game binary on hostile arguments and assets: its exit code and one line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/run_binary.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "support/temp_dir.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

TEST(HostileBinary, EachBadInputGetsItsExitCodeAndNamesTheFile) {
    TempDir dir;
    for (const char* d : {"scenes", "prefabs", "sprites", "config"}) fs::create_directories(dir.path() / d);
    const std::string assets = " --assets " + dir.path().string();
    dir.Write("scenes/huge.json", "{\"objects\": [{\"name\": \"a\", \"position\": [1e400, 0]}]}");
    dir.Write("scenes/deep.json", "{\"objects\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}");
    dir.Write("script.json", "{\"steps\": [{\"frame\": 1, \"axis\": 1e400}]}");
    fs::create_directories(dir.path() / "missing_is_a_folder.json");
    struct Case {
        std::string args;
        int status;
        std::string names;
    };
    const Case cases[] = {
        {"--headless --assets " + (dir.path() / "nowhere").string(), 2, (dir.path() / "nowhere").string()},
        {"--headless --scene huge" + assets, 3,
         (dir.path() / "scenes" / "huge.json").string() + ": malformed JSON at line 1"},
        {"--headless --scene deep" + assets, 3, "nested deeper than 128 levels"},
        {"--headless --frames 2 --script " + (dir.path() / "script.json").string(), 2,
         "script.json: malformed JSON at line 1"},
        {"--headless --frames 2 --script " + (dir.path() / "missing_is_a_folder.json").string(), 2,
         "is a folder"},
        {"--headless --scene sc_inGame --frames 2 --dump " +
             (dir.path() / "no" / "such" / "dir" / "d.json").string(),
         2, "--dump: cannot write"},
        {"--render-audio no_such_clip " + (dir.path() / "o.wav").string(), 2, "no_such_clip"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = RunBinary(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.names), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_LT(run.output.size(), 2000u) << run.output;
    }
}

TEST(HostileBinary, ASpriteThatDoesNotDecodeIsLoggedOnceByName) {
    TempDir dir;
    fs::create_directories(dir.path() / "sprites");
    fs::create_directories(dir.path() / "scenes");
    dir.Write("sprites/garbage.svg", "not an image at all");
    dir.Write("sprites/empty.svg", "");
    std::string objects;
    for (const char* s : {"garbage", "empty"})
        objects += std::string(objects.empty() ? "" : ",") + "{\"name\": \"" + s +
                   "\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"sprite:" + s + "\"}]}";
    dir.Write("scenes/s.json",
              "{\"objects\": [{\"name\": \"Main Camera\", \"components\": [{\"type\": \"Camera\"}]}," +
                  objects + "]}");
    const fs::path shot = dir.path() / "shot.png";
    const BinaryRun run = RunBinary("--headless --frames 3 --scene s --assets " + dir.path().string() +
                                    " --screenshot " + shot.string() + " --at 2");
    for (const char* s : {"garbage.svg", "empty.svg"}) {
        const std::string file = (dir.path() / "sprites" / s).string();
        const auto first = run.output.find(file);
        EXPECT_NE(first, std::string::npos) << s << "\n" << run.output;
        EXPECT_EQ(run.output.find(file, first + 1), std::string::npos) << "logged more than once\n"
                                                                       << run.output;
    }
}

// Every input kept from fuzzing (seeds and the crashes found, once fixed) goes through its target
// again, here under both builds.
TEST(FuzzRegressions, KeptInputsRunClean) {
    struct Target {
        const char* name;
        void (*run)(const std::uint8_t*, std::size_t);
    };
    const Target targets[] = {{"scene_loader", fuzz::SceneLoaderInput},
                              {"script", fuzz::ScriptInput},
                              {"sound_definitions", fuzz::SoundDefinitionsInput},
                              {"prefs_store", fuzz::PrefsStoreInput},
                              {"cache_entry", fuzz::CacheEntryInput},
                              {"services_config", fuzz::ServicesConfigInput},
                              {"game_services_store", fuzz::GameServicesStoreInput},
                              {"command_line", fuzz::CommandLineInput}};
    std::size_t inputs = 0;
    for (const Target& t : targets) {
        const fs::path dir = fs::path(QW_TEST_FIXTURES) / "fuzz" / t.name;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(e.path().string());
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 8u);
}

}  // namespace
}  // namespace qw::test
