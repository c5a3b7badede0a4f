// The game binary on hostile arguments and assets: its exit code and one line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/run_binary.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "support/build_paths.hpp"
#include "support/file_kinds.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

TEST(HostileBinary, EachBadInputGetsItsExitCodeAndNamesTheFile) {
    TempDir dir;
    for (const char* d : {"scenes", "prefabs", "sprites", "config"}) fs::create_directories(dir.path() / d);
    // Starts with a space because it is put straight after other arguments.
    const std::string assets = " --assets " + dir.path().string();
    // 1e400 is past the largest double, about 1.8e308, so the reader stops with a number overflow
    // before any scene is built.
    dir.Write("scenes/huge.json", "{\"objects\": [{\"name\": \"a\", \"position\": [1e400, 0]}]}");
    // 5000 levels against a limit of 128, yet few enough that the file stays at about ten thousand
    // characters.
    dir.Write("scenes/deep.json", "{\"objects\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}");
    dir.Write("script.json", "{\"steps\": [{\"frame\": 1, \"axis\": 1e400}]}");
    // The name looks like a script, but a folder stands there, so the kind must be found out from
    // the file system.
    fs::create_directories(dir.path() / "missing_is_a_folder.json");
    struct Case {
        std::string args;
        int status;
        std::string names;
    };
    // Bad arguments and scripts end with 2, a bad scene file with 3. The third column is a part of
    // the output that has to be there, mostly the path with its reason.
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
        // The deep scene alone is over 10,000 characters, so an error that quoted its input would
        // fail here.
        EXPECT_LT(run.output.size(), 2000u) << run.output;
    }
}

TEST(HostileBinary, ASpriteThatDoesNotDecodeIsLoggedOnceByName) {
    TempDir dir;
    fs::create_directories(dir.path() / "sprites");
    fs::create_directories(dir.path() / "scenes");
    // Two ways to fail: bytes that are no picture, and no bytes at all.
    dir.Write("sprites/garbage.svg", "not an image at all");
    dir.Write("sprites/empty.svg", "");
    std::string objects;
    // The comma goes before every object but the first, since JSON allows none after the last.
    for (const char* s : {"garbage", "empty"})
        objects += std::string(objects.empty() ? "" : ",") + "{\"name\": \"" + s +
                   "\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"sprite:" + s + "\"}]}";
    dir.Write("scenes/s.json",
              "{\"objects\": [{\"name\": \"Main Camera\", \"components\": [{\"type\": \"Camera\"}]}," +
                  objects + "]}");
    const fs::path shot = dir.path() / "shot.png";
    // The scene runs for three frames, so a sprite that was tried and logged again on each would
    // show up more than once.
    const BinaryRun run = RunBinary("--headless --frames 3 --scene s --assets " + dir.path().string() +
                                    " --screenshot " + shot.string() + " --at 2");
    for (const char* s : {"garbage.svg", "empty.svg"}) {
        const std::string file = (dir.path() / "sprites" / s).string();
        const auto first = run.output.find(file);
        EXPECT_NE(first, std::string::npos) << s << "\n" << run.output;
        // The second search starts one character past the first hit. When there was no hit, npos +
        // 1 wraps to 0 and the whole output is searched again, so only the check above fails.
        EXPECT_EQ(run.output.find(file, first + 1), std::string::npos) << "logged more than once\n"
                                                                       << run.output;
    }
}

// A shell fragment that runs the binary, bounded in time so that a hang fails the case instead of the run.
std::string Bounded(const std::string& args) {
    // KILL cannot be caught or ignored, so even a stuck process ends after 60 seconds, and without
    // the exit code the case expects. The binary's path is quoted, but args reach the shell as
    // they are: a caller must quote what needs it.
    return std::string("timeout -s KILL 60 '") + QW_BINARY + "' " + args;
}

// Holds no state; each test makes its own folder, and the parameter says which kind of file to put
// in it.
class HostileFileKinds : public testing::TestWithParam<FileKindCase> {};

// Each place the game reads, given a file of this kind: the game ends with the promised exit code and
// one line naming the file, or plays on (stores, caches, analytics). Nothing hangs.
TEST_P(HostileFileKinds, EndWithTheirExitCodeOrThePlayGoesOn) {
    const FileKindCase& kind = GetParam();
    TempDir dir;
    for (const char* d : {"scenes", "config", "data"}) fs::create_directories(dir.path() / d);
    // A valid, empty scene for the cases whose bad file is another one, so that nothing else can
    // cause their exit code.
    dir.Write("scenes/s.json", "{\"objects\": []}");
    const std::string assets = " --assets " + dir.path().string();
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    struct Case {
        const char* file;
        std::string args;
        int status;
    };
    // A script is part of the command line and gives 2; scene and configuration files give 3. Only
    // the scene case asks for "t", the file it spoils.
    const Case cases[] = {
        {"script.json",
         "--headless --frames 2 --scene s" + assets + data + " --script " +
             (dir.path() / "script.json").string(),
         2},
        {"scenes/t.json", "--headless --frames 2 --scene t" + assets + data, 3},
        {"config/project.json", "--headless --frames 2 --scene s" + assets + data, 3},
        {"config/services.json", "--headless --frames 2 --scene s" + assets + data, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = dir.path() / c.file;
        ASSERT_TRUE(MakeFileKind(kind.kind, file));
        const BinaryRun run = RunCommand(Bounded(c.args));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(file.string() + ": " + kind.says), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 2000u) << run.output;
        // A config/project.json left behind would stop the next case too, and the output would
        // name the wrong file.
        fs::remove_all(file);
    }

    // The stores, the analytics log and every cache entry at once: the game plays on, and the next
    // launch finds files again where each was.
    const fs::path dataDir = dir.path() / "data";
    // A first launch on the game's own assets fills the data folder with real stores and cache
    // entries. It has to end well, or the second launch would prove nothing.
    ASSERT_EQ(RunCommand(Bounded("--headless --frames 60" + data)).status, 0);
    std::vector<fs::path> entries;
    for (const auto& e : fs::recursive_directory_iterator(dataDir / "cache"))
        if (e.is_regular_file()) entries.push_back(e.path());
    // With no entries the loops below would pass without checking a cache file.
    ASSERT_FALSE(entries.empty());
    for (const char* name : {"prefs.sqlite", "gameservices.sqlite", "analytics.jsonl"})
        entries.push_back(dataDir / name);
    // Unlike the cases above, these paths already hold the first launch's files, and the new kind
    // takes their place.
    for (const fs::path& f : entries) ASSERT_TRUE(MakeFileKind(kind.kind, f)) << f;
    const BinaryRun run = RunCommand(Bounded("--headless --frames 60" + data));
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* name : {"prefs.sqlite", "gameservices.sqlite"}) {
        EXPECT_NE(run.output.find((dataDir / name).string()), std::string::npos) << name << "\n"
                                                                                 << run.output;
        // The stores must be files again after the run. The analytics log is not held to this: it
        // is refused, not moved aside, so only its message is checked.
        EXPECT_TRUE(fs::is_regular_file(dataDir / name)) << name;
    }
    EXPECT_NE(run.output.find("analytics: cannot open " + (dataDir / "analytics.jsonl").string() + ": " +
                              kind.says),
              std::string::npos)
        << run.output;
    if (kind.kind != FileKind::Folder) {  // a folder cannot be renamed over
        for (const fs::path& f : entries) {
            // Leaves out the three data files, which the list also holds. symlink_status judges
            // the entry and not its target, so a link that was never replaced fails.
            if (f.extension() == ".clip" || f.extension() == ".pixels") {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f))) << f << " was not stored again";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFileKinds, testing::ValuesIn(kFileKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are, so a comparison is exact.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every output asked for that cannot be written is an error naming it, exit code 2, and a good file that
// was there stays as it was.
TEST(HostileBinary, AnOutputThatCannotBeWrittenIsAnErrorAndLeavesTheOldFile) {
    TempDir dir;
    const std::string data = " --data-dir " + (dir.path() / "data").string();
    const std::string play = "--headless --frames 3 --scene sc_inGame" + data;
    const fs::path good = dir.Write("good.json", "the good dump\n");
    const fs::path fifo = dir.path() / "nobody_reads.json";
    // Opening a pipe for writing normally waits until someone reads it, so a plain open would hang
    // here until the time limit.
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    fs::create_directories(dir.path() / "folder.json");
    // /dev/full opens like any file and fails each write with "No space left on device", so the
    // error comes only after a successful open.
    const fs::path script = dir.Write("steps.json", "{\"steps\": [{\"frame\": 1, \"dump\": \"/dev/full\"}]}");
    const fs::path shotScript =
        dir.Write("shots.json", "{\"steps\": [{\"frame\": 1, \"screenshot\": \"/dev/full\"}]}");
    // The command is a whole shell line, since some cases need a limit or a redirection around the
    // binary.
    struct Case {
        const char* label;
        std::string command;
        std::string says;
    };
    // The order counts: the export at the end needs a run that an earlier case stored. Passing the
    // ulimit raises SIGXFSZ, which kills a process by default, so exit code 2 also shows that the
    // signal did not end the game. The report case sends only the standard output to /dev/full, so
    // its message must arrive by another way.
    const Case cases[] = {
        {"dump to a full disk", Bounded(play + " --dump /dev/full"),
         "--dump: cannot write /dev/full: No space"},
        {"dump to a folder", Bounded(play + " --dump " + (dir.path() / "folder.json").string()),
         "folder.json: it is a folder"},
        {"dump to a pipe nobody reads", Bounded(play + " --dump " + fifo.string()),
         "nobody_reads.json: it is a pipe or socket that nobody reads"},
        // A file-size limit fails the write half-way, as a full disk or a quota would.
        {"dump past a size limit", "ulimit -f 64; " + Bounded(play + " --dump " + good.string()),
         "--dump: cannot write " + good.string() + ": File too large"},
        {"screenshot to a full disk", Bounded(play + " --screenshot /dev/full"),
         "--screenshot: /dev/full: cannot write it: No space"},
        {"rendered audio to a full disk", Bounded("--render-audio carrot /dev/full"),
         "--render-audio: cannot write /dev/full: No space"},
        {"report to a full standard output", "(" + Bounded(play + " --report") + " >/dev/full)",
         "--report: cannot write to the standard output: No space"},
        {"script's dump step", Bounded(play + " --script " + script.string()),
         "steps.json: step 0 (frame 1): \"dump\": cannot write /dev/full: No space"},
        {"script's screenshot step", Bounded(play + " --script " + shotScript.string()),
         "shots.json: step 0 (frame 1): \"screenshot\": /dev/full: cannot write it: No space"},
        // The runs before this one kept theirs in the data folder.
        {"exported run to a full disk", Bounded("--export-run last /dev/full" + data),
         "--export-run: cannot write /dev/full: No space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const BinaryRun run = RunCommand(c.command);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // The case with the size limit wrote to this very file, and its failed attempt must not have
    // cut or emptied it.
    EXPECT_EQ(ReadAll(good), "the good dump\n");
    // A failed write must leave no temporary file either. The search does not go into subfolders;
    // good.json lies at the top, where such a file would stand beside it.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    // And written when it can be: the same dump as ever, in place of the old file.
    ASSERT_EQ(RunCommand(Bounded(play + " --dump " + good.string())).status, 0);
    // The run lasts three frames, so the old text was replaced by the new dump and not just left
    // alone.
    EXPECT_NE(ReadAll(good).find("\"frame\": 3"), std::string::npos);
}

// Every input kept from fuzzing (seeds and the crashes found, once fixed) goes through its target
// again, here under both builds.
TEST(FuzzRegressions, KeptInputsRunClean) {
    // The name is also the target's folder under the fuzz fixtures. A new target needs both a line
    // here and that folder, because iterating over a missing one throws.
    struct Target {
        const char* name;
        void (*run)(const std::uint8_t*, std::size_t);
    };
    const Target targets[] = {{"scene_loader", fuzz::SceneLoaderInput},
                              {"script", fuzz::ScriptInput},
                              {"sound_definitions", fuzz::SoundDefinitionsInput},
                              {"prefs_store", fuzz::PrefsStoreInput},
                              {"run_file", fuzz::RunFileInput},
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
            // Nothing is compared: a crash, an escaping exception or a sanitizer report is the
            // failure. The bytes stay alive for the whole call, and an empty file arrives with
            // size 0.
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    // Nine targets are listed, so nine stands for one input each; far fewer would mean that the
    // fixtures were not found.
    EXPECT_GE(inputs, 9u);
}

}  // namespace
}  // namespace qw::test
