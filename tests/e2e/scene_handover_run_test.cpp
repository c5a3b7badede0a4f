// The logo screen's own way out, played by the built game: its fade runs past opaque and the
// next scene loads; there a tap anywhere leads back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/run_binary.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using json = nlohmann::json;

class SceneHandover : public ::testing::Test {
  protected:
    std::string Run(const std::string& extra) const {
        const auto run =
            RunBinary("--headless --data-dir '" + temp_.path().string() + "' --assets '" +
                      std::string(QW_TEST_FIXTURES) + "/touch' --scene touch_logo --report " + extra);
        EXPECT_EQ(run.status, 0) << run.output;
        return LastJsonLine(run.output).value("scene", "");
    }
    json Object(const std::string& dumpFile, const std::string& path) const {
        std::ifstream in(dumpFile);
        const json d = json::parse(in);
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o;
        return {};
    }
    TempDir temp_;
};

TEST_F(SceneHandover, TheFadeHandsOverOnlyOncePastOpaqueWhileTheMusicSinks) {
    // Alpha 0 + 0.5 a second after 0.2 s: 1.2 at frame 78, past 1.25 at frame 81.
    const std::string dump = (temp_.path() / "logo.json").string();
    EXPECT_EQ(Run("--frames 78 --dump '" + dump + "'"), "touch_logo");
    const json music = Object(dump, "Music");
    ASSERT_FALSE(music.is_null());
    EXPECT_NEAR(music["components"]["AudioLowPassFilter"]["cutoffFrequency"].get<double>(),
                6000 - 650 * 78 / 30.0, 0.5);
    EXPECT_EQ(Run("--frames 90"), "touch_next");
}

TEST_F(SceneHandover, ATapAnywhereOnTheNextScreenLeadsBack) {
    const auto script = temp_.Write("tap.json", R"({"steps": [{"frame": 100, "tap": "@Plate"}]})");
    EXPECT_EQ(Run("--frames 99 --script '" + script.string() + "'"), "touch_next");
    EXPECT_EQ(Run("--frames 104 --script '" + script.string() + "'"), "touch_logo");
}

}  // namespace
}  // namespace qw::test
