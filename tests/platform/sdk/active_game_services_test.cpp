/*
 * Checks the process-wide slot that hands out the current game services, once with nothing bound
 * and once with a fake bound. In the first test the fallback takes each request, holds its answer
 * back and reports false to all four handlers on its own Pump. In the second, engine frames reach
 * the bound provider through the pump system and deliver its handler. The binding outlasts a
 * single test, so it has to be cleared before the next one runs.
 */
#include "platform/sdk/active_game_services.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/sdk/game_services_pump.hpp"
#include "support/fake_game_services.hpp"

namespace qw {
namespace {

class ActiveGameServicesTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT leaves the body early, so no later test is handed a pointer to a
    // fake that died with its test.
    void TearDown() override { ActiveGameServices::Bind(nullptr); }
};

TEST_F(ActiveGameServicesTest, WithNoneBoundNobodySignsInAndEveryRequestFailsLater) {
    ASSERT_EQ(ActiveGameServices::Bound(), nullptr);
    GameServices& offline = ActiveGameServices::Get();
    offline.Activate();
    std::vector<bool> heard;
    auto note = [&heard](bool ok) { heard.push_back(ok); };
    offline.Authenticate(note);
    offline.ReportProgress("any", 100.0, note);
    offline.IncrementAchievement("any", 1, note);
    offline.ReportScore(10, "board", note);
    offline.ShowAchievementsUI();
    offline.ShowLeaderboardUI("board");
    EXPECT_TRUE(heard.empty());  // never inside the call
    offline.Pump();
    EXPECT_EQ(heard, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(offline.IsAuthenticated());
    EXPECT_EQ(offline.UserName(), "");
}

TEST_F(ActiveGameServicesTest, TheBoundProviderAnswersAndTheFrameDeliversItsHandlers) {
    FakeGameServices fake;
    ActiveGameServices::Bind(&fake);
    EXPECT_EQ(&ActiveGameServices::Get(), &fake);

    Engine engine;
    engine.AddSystem(std::make_unique<GameServicesPump>());
    int delivered = 0;
    fake.SetProgressOutcome(FakeOutcome::Succeed(1));
    ActiveGameServices::Get().ReportProgress("id", 100.0, [&delivered](bool) { ++delivered; });
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(delivered, 0);  // its one pump of delay
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(delivered, 1);
    // Two frames gave two pumps, so the system pumps exactly once a frame.
    EXPECT_EQ(fake.Pumps(), 2);

    ActiveGameServices::Bind(nullptr);
    EXPECT_NE(&ActiveGameServices::Get(), &fake);
}

}  // namespace
}  // namespace qw
