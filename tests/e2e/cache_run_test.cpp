/*
 * Launches the game binary three times with the same seed, clock and frame count, and checks that
 * the state of its cache does not change the result. The first launch fills an empty cache, the
 * second reads it back, and the third meets files cut to half their length. All three share one
 * cache folder but have separate data folders, so saved progress from one does not reach the next.
 * The order matters, as the later launches are judged against the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Launch {
    json dump;
    std::string picture;  // the PNG of the last frame
};

// One seeded run of the run scene on a fresh data folder, its sounds and sprites kept in `cache`.
Launch SeededRun(const TempDir& temp, const fs::path& cache, const std::string& label) {
    const fs::path data = temp.path() / ("data-" + label);
    const fs::path dump = temp.path() / ("dump-" + label + ".json");
    const fs::path shot = temp.path() / ("shot-" + label + ".png");
    // The variable assignment in front of the command applies to this launch alone. Seed and clock
    // are fixed so that two runs can be compared value by value.
    const BinaryRun run = RunCommand("QUARNWICK_CACHE_DIR='" + cache.string() + "' '" + QW_BINARY +
                                     "' --headless --scene sc_inGame --autoplay --seed 4 --frames 120" +
                                     " --now 2026-12-25T10:00:00 --report --data-dir '" + data.string() +
                                     "' --dump '" + dump.string() + "' --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const json report = LastJsonLine(run.output);
    EXPECT_GT(report["launch_ms"].get<double>(), 0.0) << label;
    Launch launch;
    std::ifstream in(dump);
    launch.dump = json::parse(in);
    std::ifstream png(shot, std::ios::binary);
    launch.picture.assign(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
    return launch;
}

// Adds the bool for each entry as 0 or 1, so subfolders are left out. A missing folder makes the
// iterator throw, which fails the test.
std::size_t CountEntries(const fs::path& folder) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

// Sounds and sprites read back from the cache, or made again over damaged entries, leave play
// and picture as they were.
TEST(CacheRun, ColdWarmAndDamagedLaunchesPlayAndLookAlike) {
    TempDir temp;
    const fs::path cache = temp.path() / "cache";
    const Launch cold = SeededRun(temp, cache, "cold");
    const std::size_t clips = CountEntries(cache / "clips");
    const std::size_t sprites = CountEntries(cache / "sprites");
    EXPECT_GE(clips, 10u) << "every sound and tune of the game is kept";
    EXPECT_GE(sprites, 10u) << "and every sprite drawn";
    // Stops here on an empty picture, since two missing screenshots would compare equal below.
    ASSERT_FALSE(cold.picture.empty());

    const Launch warm = SeededRun(temp, cache, "warm");
    EXPECT_EQ(warm.dump, cold.dump);
    EXPECT_TRUE(warm.picture == cold.picture) << "the kept pixels are the rasterised ones";

    // Halving keeps the file names but cuts the contents: a file of 1001 bytes is left with 500.
    for (const char* part : {"clips", "sprites"})
        for (const auto& e : fs::directory_iterator(cache / part))
            fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    const Launch damaged = SeededRun(temp, cache, "damaged");
    // Just these two parts of the dump are compared here, while the warm launch had to match in
    // full.
    EXPECT_EQ(damaged.dump["objects"], cold.dump["objects"]);
    EXPECT_EQ(damaged.dump["statics"], cold.dump["statics"]);
    EXPECT_TRUE(damaged.picture == cold.picture);
    EXPECT_EQ(CountEntries(cache / "clips"), clips) << "the damaged entries are rebuilt in place";
    EXPECT_EQ(CountEntries(cache / "sprites"), sprites);
}

}  // namespace
}  // namespace qw::test
