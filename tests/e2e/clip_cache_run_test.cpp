/*
 * Checks that a launch gives the same game state with an empty, a filled and a damaged clip cache.
 * One helper runs the binary with a fixed seed and clock and returns the parsed state dump, which
 * the test compares across three launches. The launches share the cache folder, and the first must
 * come before the others because it fills the cache and gives the reference values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// One seeded run of the run scene on a fresh data folder, its rendered clips kept in `cache`.
json SeededRun(const TempDir& temp, const fs::path& cache, const std::string& label) {
    const fs::path data = temp.path() / ("data-" + label);
    const fs::path dump = temp.path() / ("dump-" + label + ".json");
    const BinaryRun run = RunCommand("QUARNWICK_CACHE_DIR='" + cache.string() + "' '" + QW_BINARY +
                                     "' --headless --scene sc_inGame --autoplay --seed 4 --frames 120" +
                                     " --now 2026-12-25T10:00:00 --report --data-dir '" + data.string() +
                                     "' --dump '" + dump.string() + "'");
    // EXPECT is used because ASSERT needs a function returning void. If the dump is missing, the
    // parse below throws and the test fails there.
    EXPECT_EQ(run.status, 0) << run.output;
    const json report = LastJsonLine(run.output);
    EXPECT_GT(report["launch_ms"].get<double>(), 0.0) << label;
    std::ifstream in(dump);
    return json::parse(in);
}

// Counts just the .clip files lying directly in the folder, as the iterator does not enter
// subfolders.
std::size_t CountEntries(const fs::path& cache) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(cache)) n += e.path().extension() == ".clip";
    return n;
}

// Sounds read back from the cache, or rendered again over a damaged one, leave play as it was.
TEST(ClipCacheRun, ColdWarmAndDamagedLaunchesPlayAlike) {
    TempDir temp;
    const fs::path cache = temp.path() / "cache";
    const json cold = SeededRun(temp, cache, "cold");
    const std::size_t entries = CountEntries(cache);
    EXPECT_GE(entries, 10u) << "every sound and tune of the game is kept";

    const json warm = SeededRun(temp, cache, "warm");
    EXPECT_EQ(warm, cold);

    for (const auto& e : fs::directory_iterator(cache))
        fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    const json damaged = SeededRun(temp, cache, "damaged");
    EXPECT_EQ(damaged["objects"], cold["objects"]);
    EXPECT_EQ(damaged["statics"], cold["statics"]);
    // A larger count would mean that rebuilt clips were written beside the damaged ones.
    EXPECT_EQ(CountEntries(cache), entries) << "the damaged entries are rebuilt in place";
}

}  // namespace
}  // namespace qw::test
