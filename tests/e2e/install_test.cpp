/*
 * Installs the built game with CMake into a temporary folder, moves the tree and runs the binary
 * from its new place. The fixture repeats this for each test, so one test may delete installed
 * files without harming another. Commands are put together as shell lines from quoted words and
 * run from the temporary folder, and the tests judge them by status and output. Together they
 * check the installed layout, a headless run, the message when the assets are gone, and the
 * version line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

// One shell word per argument, each in single quotes.
std::string Command(std::initializer_list<std::string> words) {
    // The words {"cd", "/tmp/x"} become 'cd' '/tmp/x'. Spaces in a path survive, but a word must
    // not hold a single quote itself, as that would end the quoting.
    std::string line;
    for (const auto& w : words) {
        if (!line.empty()) line += ' ';
        line += '\'';
        line += w;
        line += '\'';
    }
    return line;
}

// Width and height from a PNG's header.
std::array<int, 2> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG opens with an 8-byte signature, a 4-byte chunk length and the 4-byte chunk type, which
    // puts the width at byte 16 and the height at byte 20. A shorter or missing file gives {0, 0}.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (!in) return {0, 0};
    // The numbers are stored with the highest byte first: 0, 0, 1, 0 gives 1 << 8, which is 256.
    auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
}

// The installed tree, moved away from where it was installed, with no variable pointing anywhere:
// whatever it finds it finds from its own layout.
class InstalledGame : public ::testing::Test {
  protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs against a
    // half-installed tree.
    void SetUp() override {
        const auto install = RunCommand(Command(
            {QW_CMAKE_COMMAND, "--install", QW_BUILD_TREE, "--prefix", (temp_.path() / "staging").string()}));
        ASSERT_EQ(install.status, 0) << install.output;
        // Both paths lie in the same temporary folder, so a plain rename is enough to move the
        // whole tree.
        fs::rename(temp_.path() / "staging", prefix_);
    }

    // Run from the temporary folder, with QUARNWICK_ASSETS unset.
    BinaryRun Play(const std::string& args) const {
        std::string line = Command({"cd", temp_.path().string()});
        line += " && ";
        line += Command({"env", "-u", "QUARNWICK_ASSETS", (prefix_ / "bin" / "quarnwick").string(),
                         "--data-dir", (temp_.path() / "data").string()});
        line += ' ';
        // Added without quotes, so the shell splits the text into separate arguments.
        line += args;
        return RunCommand(line);
    }

    TempDir temp_;
    // Declared after temp_, whose path it is built from.
    const fs::path prefix_ = temp_.path() / "moved";
};

TEST_F(InstalledGame, LaysOutTheFreedesktopFiles) {
    for (const char* file :
         {"bin/quarnwick", "share/quarnwick/scenes/sc_inGame.json", "share/quarnwick/config/project.json",
          "share/applications/org.quarnwick.Quarnwick.desktop",
          "share/icons/hicolor/scalable/apps/org.quarnwick.Quarnwick.svg",
          "share/icons/hicolor/256x256/apps/org.quarnwick.Quarnwick.png",
          "share/metainfo/org.quarnwick.Quarnwick.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
    EXPECT_EQ(PngSize(prefix_ / "share/icons/hicolor/256x256/apps/org.quarnwick.Quarnwick.png"),
              (std::array<int, 2>{256, 256}));
}

TEST_F(InstalledGame, PlaysHeadlessFromItsOwnTree) {
    const auto run = Play("--headless --scene sc_inGame --autoplay --frames 300 --report");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = LastJsonLine(run.output);
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["scene"], "sc_inGame");
    EXPECT_GT(report["landings"].get<int>(), 0) << "the bot climbs";
}

TEST_F(InstalledGame, WithoutItsAssetsNamesEveryPlaceAndNeverTheSourceTree) {
    // Takes away the assets the binary would find through its own layout, which leaves it nothing
    // to fall back on.
    fs::remove_all(prefix_ / "share" / "quarnwick");
    const auto run = Play("--headless --scene sc_inGame --frames 3");
    EXPECT_EQ(run.status, 3);
    // One newline in the whole output means the message is a single line and nothing else was
    // printed.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_NE(run.output.find("no asset folder found"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((prefix_ / "share" / "quarnwick").string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((prefix_ / "bin" / "assets").string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(fs::path(QW_ASSETS).string()), std::string::npos)
        << "an installed binary does not reach back into the source tree: " << run.output;
}

TEST_F(InstalledGame, PrintsItsVersion) {
    const auto run = Play("--version");
    EXPECT_EQ(run.status, 0);
    // Compares the entire output, so any extra line, such as a warning, would fail the test.
    EXPECT_EQ(run.output, std::string("quarnwick ") + QW_VERSION + "\n");
}

}  // namespace
}  // namespace qw::test
