/*
 * Runs a game services session on a real engine with its database in a temporary directory.
 * Reports go in through the bound services and the achievements component, and engine frames are
 * stepped so that they take effect. The results are read from the log while the session lives and
 * from the database file after it has closed. The log and the connected flag are global, so the
 * fixture resets them around each test.
 */
#include "app/game_services_setup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/local_game_services_db.hpp"
#include "platform/system/log.hpp"
#include "services/ServiceIds.hpp"
#include "services/scr_achievements.hpp"
#include "services/scr_services.hpp"
#include "support/build_paths.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;

class GameServicesSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        // Fills the static ids and settings that the tests use, so it has to run before any
        // session is made.
        ServiceIds::Load(fs::path(QW_ASSETS) / "config" / "services.json");
        // The process id keeps test processes running side by side out of each other's directory;
        // the removal that follows clears what an earlier process with the same id left behind.
        dir_ = fs::temp_directory_path() / ("qw_gamesvc_setup_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The flag is static and would otherwise still be set when the next test starts.
        scr_services::gameServiceConnected = false;
        fs::remove_all(dir_);
        Debug::Clear();
        Debug::SetEcho(true);
    }

    void Frames(Engine& engine, int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 30.0);
    }
    // Compares whole lines, so the expected text must include the "[info] " prefix.
    static bool Logged(const std::string& line) {
        const std::vector<std::string> lines = Debug::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path dir_;
};

TEST_F(GameServicesSetupTest, ReportsOfASignedInSessionReachTheProvidersDatabase) {
    {
        // The engine is declared before the session, so the session is destroyed first, while the
        // engine it refers to still exists. The enclosing block ends both before the database is
        // opened for checking.
        Engine engine;
        app::GameServicesSession session(engine, ServiceIds::Settings(), dir_);
        ASSERT_EQ(ActiveGameServices::Bound(), &session.services());

        GameServices& services = ActiveGameServices::Get();
        services.Activate();
        bool signedIn = false;
        services.Authenticate([&signedIn](bool ok) { signedIn = ok; });
        // The sign-in answer is awaited over one frame; nothing below makes sense without it,
        // hence the ASSERT.
        Frames(engine, 1);
        ASSERT_TRUE(signedIn);
        scr_services::gameServiceConnected = true;

        auto* achievements = engine.world().CreateObject("Achievements").AddComponent<scr_achievements>();
        achievements->AchievementReached(11, "achv_hopped100m", ServiceIds::achievement_hopped_100m, 100.0);
        // A single step is not enough to unlock this one, so the screen below counts one unlocked
        // achievement and the stored row stays locked.
        achievements->IncrementAchievementById(ServiceIds::achievement_rock_breaker, 1);
        services.ReportScore(120, ServiceIds::leaderboard_highscores, [](bool) {});
        Frames(engine, 2);
        EXPECT_TRUE(
            Logged("[info] Successfully reported achievement " + ServiceIds::achievement_hopped_100m));

        services.ShowAchievementsUI();
        Frames(engine, 1);
        EXPECT_TRUE(Logged("[info] game services: achievements screen: 1 of 67 unlocked"));
        services.ShowLeaderboardUI(ServiceIds::leaderboard_highscores);
        Frames(engine, 1);
        EXPECT_TRUE(Logged("[info] game services: leaderboard screen " + ServiceIds::leaderboard_highscores +
                           ": best 120 by " + std::string(services.UserName())));
    }
    EXPECT_EQ(ActiveGameServices::Bound(), nullptr);  // the session unbinds what it bound

    LocalGameServicesDb db(dir_ / kLocalGameServicesFile);
    std::vector<StoredAchievement> rows = db.LoadAchievements();
    // Sorting makes the checks independent of the order the database returns. The indexes below
    // rely on the hopped_100m id sorting before the rock_breaker id.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    // Just the two achievements that were reported have rows, although the screen lists 67. The
    // ASSERT guards the indexing that follows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, ServiceIds::achievement_hopped_100m);
    EXPECT_TRUE(rows[0].unlocked);
    EXPECT_EQ(rows[1].id, ServiceIds::achievement_rock_breaker);
    EXPECT_EQ(rows[1].steps, 1);
    EXPECT_FALSE(rows[1].unlocked);
    const std::vector<StoredScore> scores = db.Scores(ServiceIds::leaderboard_highscores, 10);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 120);
    EXPECT_GT(scores[0].reportedAtMs, 0);
}

TEST_F(GameServicesSetupTest, AnUnknownProviderIsNamed) {
    Engine engine;
    GameServicesSettings settings = ServiceIds::Settings();
    settings.provider = "elsewhere";
    try {
        app::GameServicesSession session(engine, settings, dir_);
        // Reached when the constructor returns normally; a std::runtime_error goes to the handler
        // instead.
        FAIL() << "made a provider it does not know";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("elsewhere"), std::string::npos) << error.what();
    }
    // A constructor that throws must not leave its services bound, since no destructor will run to
    // unbind them.
    EXPECT_EQ(ActiveGameServices::Bound(), nullptr);
}

}  // namespace
}  // namespace qw::test
