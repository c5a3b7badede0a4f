// Recorded runs from outside: the built game plays a run, keeps it, and its replay ends on the
// same dump byte for byte, whatever steered the run; the replay writes nothing of the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

// Reads bytes untranslated, as the tests compare files exactly. A file that cannot be opened comes
// back as an empty string, so the replay test asserts the exit status before comparing dumps.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes: a replay must leave it as it was.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    // Keyed by the path relative to the folder, so two snapshots are equal just when the same
    // names hold the same bytes. Only regular files count; a directory makes no entry of its own.
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) all[e.path().lexically_relative(dir).string()] = Slurp(e.path());
    return all;
}

// Single quotes keep a path with spaces one shell word, since RunBinary takes a shell fragment.
// The path itself must not contain a single quote.
std::string Quote(const std::filesystem::path& p) {
    std::string quoted = p.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

// The gamepad is chosen at frame 1, before the first steering step at 60. The last step, at 260,
// falls inside the 400 frames of the shortest case that uses this script.
constexpr const char* kKeys = R"({"steps": [
  {"frame": 1, "set": {"static": "scr_controlManager.currentController", "value": "gamepad"}},
  {"frame": 60, "key": "RightArrow"}, {"frame": 61, "key": "RightArrow"}, {"frame": 90, "key": "LeftArrow"},
  {"frame": 120, "axis": 1}, {"frame": 150, "axis": -0.5}, {"frame": 200, "key": "Escape"},
  {"frame": 230, "key": "Escape"}, {"frame": 260, "axis": 0.25}]})";
constexpr const char* kTouch = R"({"steps": [
  {"frame": 60, "touch": {"id": 0, "phase": "began", "pos": [100, 300]}},
  {"frame": 80, "touch": {"id": 0, "phase": "moved", "pos": [120, 310]}},
  {"frame": 100, "touch": {"id": 0, "phase": "ended", "pos": [120, 310]}},
  {"frame": 140, "touch": {"id": 1, "phase": "began", "pos": [450, 300]}},
  {"frame": 200, "touch": {"id": 1, "phase": "ended", "pos": [450, 300]}},
  {"frame": 220, "tap": "#scr_btnPause"}, {"frame": 240, "tap": "#scr_btnPause"}]})";
// Focus is lost for the 30 frames from 300 to 330, so the replay has to reproduce focus changes as
// well as tilt.
constexpr const char* kTilt = R"({"steps": [
  {"frame": 1, "set": {"static": "scr_controlManager.currentController", "value": "tilt"}},
  {"frame": 60, "tilt": [0.4, -0.9, 0.1]}, {"frame": 120, "tilt": [-0.6, -0.8, 0]},
  {"frame": 200, "tilt": [0, -1, 0]}, {"frame": 300, "focus": false}, {"frame": 330, "focus": true}]})";
// The bunny loses its hop and falls in: the continue dialog opens.
constexpr const char* kFall = R"({"steps": [
  {"frame": 1, "set": {"static": "scr_playerProfile.carrots", "value": 200}},
  {"frame": 600, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}}]})";
// Short of carrots at the fall: the bot watches the video for them.
constexpr const char* kFallShort = R"({"steps": [
  {"frame": 880, "set": {"static": "scr_playerProfile.carrots", "value": 0}},
  {"frame": 900, "set": {"target": "#scr_player", "component": "scr_player", "field": "speedLaunchY", "value": 0}}]})";

struct ReplayCase {
    const char* name;
    const char* args;
    const char* script;  // nullptr: none
};

// Frame counts must leave room for a script's last step: kFall acts at 600 in runs of 1500 or 2000
// frames, kFallShort at 900 of 2000.
const ReplayCase kReplayCases[] = {
    {"keys and the gamepad axis", "--scene sc_inGame --seed 13 --frames 400", kKeys},
    {"touches and a tap on pause", "--scene sc_inGame --seed 14 --frames 400", kTouch},
    {"tilt and focus", "--scene sc_inGame --seed 15 --frames 400", kTilt},
    {"the bot steering by touch", "--scene sc_inGame --seed 4 --frames 1500 --autoplay", nullptr},
    {"the bot steering by tilt", "--scene sc_inGame --seed 16 --frames 1500 --autoplay", kTilt},
    {"the bot with keys pressed over it", "--scene sc_inGame --seed 17 --frames 1500 --autoplay", kKeys},
    {"a purchase in the market",
     "--scene sc_inGame --seed 6 --frames 1500 --autoplay --autoplay-market buy --autoplay-continue pay",
     kFall},
    {"a paid continue", "--scene sc_inGame --seed 9 --frames 2000 --autoplay --autoplay-continue pay", kFall},
    {"a continue paid by a video",
     "--scene sc_inGame --seed 12 --frames 2000 --autoplay --autoplay-continue pay", kFallShort},
    {"a declined continue",
     "--scene sc_inGame --seed 10 --frames 2000 --autoplay --autoplay-continue decline", kFall},
    {"a wide frame", "--scene sc_inGame --seed 7 --frames 1200 --autoplay --window-size 1200x700", nullptr},
    {"a run begun from the menu", "--scene sc_logo --seed 8 --frames 1500 --autoplay", nullptr},
};

class ReplayRun : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayRun, EndsOnTheRunsOwnDumpAndLeavesTheDataFolderAlone) {
    const ReplayCase& c = GetParam();
    const TempDir dir;
    // A subfolder, so that the dumps and the script written beside it stay out of the snapshot
    // that is compared later.
    const auto data = dir.path() / "data";
    std::string args = std::string("--headless --now 2026-05-01T10:00:00 --data-dir ") + Quote(data) + " " +
                       c.args + " --report --dump " + Quote(dir.path() / "run.json");
    if (c.script) args += " --script " + Quote(dir.Write("script.json", c.script));
    const auto run = RunBinary(args);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto kept = data / "runs" / "last-1.qwrun";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(LastJsonLine(run.output)["recordedBytes"], std::filesystem::file_size(kept));

    // Taken after the run has stored its own files and before the replay starts, so a difference
    // can come only from the replay.
    const auto before = Contents(data);
    // No scene, seed, clock, frame count, window size or script is passed here: to end on the same
    // dump, the replay must take them from the recording.
    const auto replay = RunBinary("--headless --data-dir " + Quote(data) + " --replay " + Quote(kept) +
                                  " --dump " + Quote(dir.path() / "replay.json"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not both dumps
    // in full.
    EXPECT_TRUE(Slurp(dir.path() / "run.json") == Slurp(dir.path() / "replay.json")) << "the dumps differ";
    EXPECT_TRUE(Contents(data) == before) << "the replay wrote to the data folder";
}

// gtest allows only letters, digits and underscores in these names, so the spaced case names go
// through ParamName; the results must also be unique.
INSTANTIATE_TEST_SUITE_P(Steering, ReplayRun, ::testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return ParamName(info.param.name); });

// Two launches: the higher run first, then a shorter one. The last ones are kept newest first,
// the best stays the higher, and either can be copied out and played back.
TEST(KeptRuns, TheBestAndTheLastAreKeptAndExported) {
    const TempDir dir;
    const auto data = dir.path() / "data";
    // The order matters: afterwards last-2 is the 900-frame run and last-1 the 120-frame one,
    // while best must still be the older file.
    for (const char* frames : {"900", "120"}) {
        const auto run = RunBinary("--headless --data-dir " + Quote(data) +
                                   " --scene sc_inGame --seed 3 --frames " + frames + " --autoplay");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const auto runs = data / "runs";
    ASSERT_TRUE(std::filesystem::exists(runs / "last-2.qwrun"));
    EXPECT_EQ(Slurp(runs / "best.qwrun"), Slurp(runs / "last-2.qwrun")) << "the first went higher";
    EXPECT_NE(Slurp(runs / "best.qwrun"), Slurp(runs / "last-1.qwrun"));
    for (const char* which : {"best", "last"}) {
        SCOPED_TRACE(which);
        const auto out = dir.path() / (std::string(which) + ".qwrun");
        const auto exported =
            RunBinary("--data-dir " + Quote(data) + " --export-run " + which + " " + Quote(out));
        ASSERT_EQ(exported.status, 0) << exported.output;
        // The plain name last stands for last-1, the newest run.
        EXPECT_EQ(Slurp(out),
                  Slurp(std::string(which) == "best" ? runs / "best.qwrun" : runs / "last-1.qwrun"));
        // The copy is played by its path with no data folder named, so it does not lean on the
        // folder it was recorded in.
        const auto replay = RunBinary("--headless --replay " + Quote(out));
        EXPECT_EQ(replay.status, 0) << replay.output;
    }
    // Played back by their names, straight from the data folder.
    for (const char* which : {"best", "last", "last-2"}) {
        SCOPED_TRACE(which);
        const auto replay = RunBinary("--headless --data-dir " + Quote(data) + " --replay " + which);
        EXPECT_EQ(replay.status, 0) << replay.output;
    }
    // Two launches were made, so last-3 is the first number with no run behind it.
    const auto notKept = RunBinary("--headless --data-dir " + Quote(data) + " --replay last-3");
    EXPECT_EQ(notKept.status, 2);
    EXPECT_NE(notKept.output.find("--replay: no last-3 run kept"), std::string::npos) << notKept.output;
    const TempDir empty;
    const auto none = RunBinary("--data-dir " + Quote(empty.path()) + " --export-run best " +
                                Quote(empty.path() / "x.qwrun"));
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("--export-run: no best run"), std::string::npos) << none.output;
}

// A file that cannot be played here stops the game with one line and status 2.
TEST(ReplayRefusal, DamagedShortAndForeignFilesExitWithOneLine) {
    const TempDir dir;
    const auto data = dir.path() / "data";
    ASSERT_EQ(
        RunBinary("--headless --data-dir " + Quote(data) + " --scene sc_inGame --seed 2 --frames 60").status,
        0);
    const std::string good = Slurp(data / "runs" / "last-1.qwrun");
    // Keeps the edits below in range: the highest index written is 20, and the cut takes three
    // bytes from the end.
    ASSERT_GT(good.size(), 40u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::string otherVersion = good;
    // The version text starts at index 7, after six bytes and one more, so index 9 is its middle
    // digit.
    otherVersion[9] = '9';  // "0.1.0" -> "0.9.0"
    std::string padded = good;
    padded.push_back('x');
    std::string otherCode = good;
    // 6 + 1 + 5 + 8 = 20 is the first byte of the code hash. Flipping its lowest bit gives a
    // different value whatever the byte was. The 5 is the length of the version text, so a longer
    // version would move this offset.
    otherCode[6 + 1 + 5 + 8] ^= 1;  // the code hash, after the version and the assets hash
    // The random bytes contain no zero, so the whole literal reaches the file. An empty string
    // means that no file is written.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 3), "cut short"},
        {"padded", padded, "after the end"},
        {"random bytes", "QWRUN\x02\x7f\xff\xff\xff\xff", "cut short"},
        {"another version", otherVersion, "recorded by version 0.9.0"},
        {"another build", otherCode, "code hash"},
        {"missing", "", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / "bad.qwrun";
        // Clears the file of the case before; otherwise the missing case would find the damaged
        // file of another build. On the first pass there is nothing to remove, which is not an
        // error.
        std::filesystem::remove(file);
        if (!c.bytes.empty()) dir.Write("bad.qwrun", c.bytes);
        const auto r = RunBinary("--headless --replay " + Quote(file));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("--replay: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The first newline is also the last character, so the output is exactly one line.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
    }
    EXPECT_EQ(RunBinary("--replay " + Quote(dir.path() / "x.qwrun") + " --autoplay").status, 2)
        << "a replay takes no other steering";
}

}  // namespace
}  // namespace qw::test

namespace qw::test {
namespace {

// The ghost is drawn, never played: a run beside it ends on the same dump as one without it, and
// its picture shows it. The menu's switch stores its choice and the next run draws none.
TEST(GhostRun, IsDrawnWithoutTouchingTheRunAndTheMenuSwitchesItOff) {
    const TempDir dir;
    const auto with = dir.path() / "with", without = dir.path() / "without", off = dir.path() / "off";
    const std::string now = " --headless --now 2026-05-01T10:00:00 --data-dir ";
    ASSERT_EQ(RunBinary(now + Quote(with) + " --scene sc_inGame --seed 4 --frames 900 --autoplay").status, 0);
    std::filesystem::copy(with, without, std::filesystem::copy_options::recursive);
    // Both copies are made after the first run, so the prefs match and this folder differs only by
    // having no runs to draw.
    std::filesystem::remove_all(without / "runs");
    std::filesystem::copy(with, off, std::filesystem::copy_options::recursive);
    // Taps the switch at frame 30 of 40; the choice is stored in this folder and read by the
    // launch in the loop below.
    const auto menu = RunBinary(
        now + Quote(off) + " --scene sc_menu --frames 40 --dump " + Quote(dir.path() / "menu.json") +
        " --script " +
        Quote(dir.Write("switch.json", R"({"steps": [{"frame": 30, "tap": "@Canvas/tgl_ghost"}]})")));
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_EQ(nlohmann::json::parse(Slurp(dir.path() / "menu.json"))["prefs"]["ppGhostShown"], 0);
    // Same seed, clock and frame count for each folder, so the ghost is the one thing that can
    // change the result. The picture is taken at frame 300 of 400.
    for (const auto& data : {with, without, off}) {
        const auto run =
            RunBinary(now + Quote(data) + " --scene sc_inGame --seed 5 --frames 400 --autoplay --dump " +
                      Quote(data / "run.json") + " --screenshot " + Quote(data / "at300.png") + " --at 300");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    EXPECT_TRUE(Slurp(with / "run.json") == Slurp(without / "run.json")) << "the ghost changed the run";
    EXPECT_FALSE(Slurp(with / "at300.png") == Slurp(without / "at300.png")) << "no ghost drawn";
    // Kept runs still lie in this folder, so it is the stored 0 that hides the ghost.
    EXPECT_TRUE(Slurp(off / "at300.png") == Slurp(without / "at300.png")) << "drawn although switched off";
    const auto fresh = nlohmann::json::parse(Slurp(without / "run.json"));
    EXPECT_FALSE(fresh["prefs"].contains("ppGhostShown")) << "the key appears only once the switch is used";
}

}  // namespace
}  // namespace qw::test
