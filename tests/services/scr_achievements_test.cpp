/*
 * Checks the component that passes unlocks and increments on to the bound game-services provider.
 * The two have separate gates: unlocks follow the game's static flag, increments the provider's
 * own signed-in state. Most tests use a fake that records requests and answers them on Pump, so
 * they can look at the state before and after an answer. The last one binds the local provider to
 * count database changes and heap allocations. Provider binding, flag and log are static, so the
 * fixture resets them around each test.
 */
#include "services/scr_achievements.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/register_types.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/active_game_services.hpp"
#include "platform/sdk/local_game_services.hpp"
#include "platform/system/log.hpp"
#include "services/scr_services.hpp"
#include "support/allocation_counter.hpp"
#include "support/fake_game_services.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using Call = FakeGameServices::Call;

class AchievementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The types are registered and the fake bound before the component is created.
        app::RegisterAllTypes();
        Debug::SetEcho(false);
        Debug::Clear();
        ActiveGameServices::Bind(&fake_);
        scr_services::gameServiceConnected = false;
        achievements_ = engine_.world().CreateObject("Achievements").AddComponent<scr_achievements>();
    }
    void TearDown() override {
        // The fake dies with the fixture, so the static binding must not keep pointing at it.
        ActiveGameServices::Bind(nullptr);
        scr_services::gameServiceConnected = false;
        Debug::Clear();
        Debug::SetEcho(true);
    }

    // Sets the two gates independently, including pairs that disagree.
    void SignIn(bool connected, bool authenticated) {
        scr_services::gameServiceConnected = connected;
        fake_.SetSignedIn(authenticated);
    }

    // Takes a snapshot of the registered static values by name, so two moments can be compared
    // whole.
    static nlohmann::json Statics() {
        nlohmann::json all = nlohmann::json::object();
        for (const StaticInfo& s : Registry::statics()) all[s.name] = s.get();
        return all;
    }

    // Declared before the engine and so destroyed after it: the components go while the provider
    // still exists.
    FakeGameServices fake_;
    Engine engine_;
    // Not owned: the component belongs to the engine's world, and the pointer is stale once its
    // object is destroyed.
    scr_achievements* achievements_ = nullptr;
};

TEST_F(AchievementsTest, EachReportHasItsOwnGate) {
    struct Case {
        const char* name;
        bool connected;      // the game's own flag
        bool authenticated;  // the SDK's answer
        std::size_t unlocks;
        std::size_t increments;
    };
    // The two middle rows tell the gates apart. With the game's flag closed and the SDK signed in,
    // only the increment goes out; the other way round, only the unlock does.
    const std::vector<Case> cases = {
        {"both open", true, true, 1, 1},
        {"game's flag closed", false, true, 0, 1},
        {"SDK signed out", true, false, 1, 0},
        {"both closed", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the counts would add up over the cases.
        fake_.ClearCalls();
        SignIn(c.connected, c.authenticated);
        achievements_->AchievementReached(11, "achv_hopped100m", "qw_height_100", 100.0);
        achievements_->IncrementAchievementById("qw_rock_breaker", 1);
        EXPECT_EQ(fake_.Count(Call::ReportProgress), c.unlocks);
        EXPECT_EQ(fake_.Count(Call::IncrementAchievement), c.increments);
        EXPECT_EQ(fake_.Calls().size(), c.unlocks + c.increments);  // nothing else is asked
        // Delivers this case's answers so that they do not arrive during the next one.
        fake_.Pump();
    }
}

TEST_F(AchievementsTest, RequestsCarryTheIdProgressAndSteps) {
    SignIn(true, true);
    achievements_->AchievementReached(1, "achv_graduated", "qw_first_game", 5.0);
    achievements_->IncrementAchievementById("qw_speed_lover", 1);
    // The same id again with another step count: the two requests must stay separate, not be
    // merged into one of four steps.
    achievements_->IncrementAchievementById("qw_speed_lover", 3);
    ASSERT_EQ(fake_.Calls().size(), 3u);
    EXPECT_EQ(fake_.Calls()[0].id, "qw_first_game");
    // Progress is passed on as given, neither scaled nor rounded up to a full unlock.
    EXPECT_DOUBLE_EQ(fake_.Calls()[0].progress, 5.0);
    EXPECT_EQ(fake_.Calls()[1].id, "qw_speed_lover");
    EXPECT_EQ(fake_.Calls()[1].steps, 1);
    EXPECT_EQ(fake_.Calls()[2].steps, 3);
}

TEST_F(AchievementsTest, UnlockOutcomesAreLoggedWithTheirOwnIds) {
    SignIn(true, true);
    {
        // The caller's text is gone by the time the handlers run.
        fake_.SetProgressOutcome(FakeOutcome::Succeed(2));
        std::string slow = "qw_slow_success";
        achievements_->AchievementReached(0, "", slow, 100.0);
        fake_.SetProgressOutcome(FakeOutcome::Fail());
        std::string quick = "qw_quick_failure";
        achievements_->AchievementReached(0, "", quick, 100.0);
        // A handler that kept a reference to the caller's string instead of its own copy would log
        // this text.
        slow.assign("overwritten");
        quick.assign("overwritten");
    }
    EXPECT_EQ(Debug::LineCount(), 0u);  // never inside the call
    fake_.Pump();
    fake_.Pump();
    fake_.Pump();
    // The failure comes first although it was requested second, because the success was scripted
    // with a delay. Each line must therefore carry the id of its own request, not of the latest
    // one.
    EXPECT_EQ(Debug::Lines(),
              (std::vector<std::string>{"[error] Failed to report achievement qw_quick_failure",
                                        "[info] Successfully reported achievement qw_slow_success"}));
}

// Unlike unlocks, increments log neither success nor failure.
TEST_F(AchievementsTest, IncrementOutcomesSayNothing) {
    SignIn(true, true);
    fake_.SetIncrementOutcome(FakeOutcome::Fail());
    achievements_->IncrementAchievementById("qw_rock_breaker", 1);
    fake_.SetIncrementOutcome(FakeOutcome::Succeed());
    achievements_->IncrementAchievementById("qw_rock_breaker", 1);
    fake_.Pump();
    EXPECT_EQ(Debug::LineCount(), 0u);
}

TEST_F(AchievementsTest, ClosedGatesSayNothing) {
    SignIn(false, false);
    achievements_->AchievementReached(0, "", "qw_any", 100.0);
    achievements_->IncrementAchievementById("qw_any", 1);
    fake_.Pump();
    EXPECT_EQ(Debug::LineCount(), 0u);
    // No request went out, so no answer can arrive later and write a line.
    EXPECT_EQ(fake_.PendingCompletions(), 0u);
}

TEST_F(AchievementsTest, OutcomesChangeNoGameState) {
    for (const bool succeed : {true, false}) {
        SCOPED_TRACE(succeed ? "success" : "failure");
        SignIn(true, true);
        const FakeOutcome outcome = succeed ? FakeOutcome::Succeed() : FakeOutcome::Fail();
        fake_.SetProgressOutcome(outcome);
        fake_.SetIncrementOutcome(outcome);
        achievements_->AchievementReached(0, "", "qw_any", 100.0);
        achievements_->IncrementAchievementById("qw_other", 1);
        // Taken after the requests and before Pump, so a difference could only come from the
        // answers.
        const nlohmann::json before = Statics();
        fake_.Pump();
        EXPECT_EQ(Statics(), before);
        // The one line belongs to the unlock; the increment is silent.
        EXPECT_EQ(Debug::LineCount(), 1u);
        Debug::Clear();
    }
}

TEST_F(AchievementsTest, InstanceFollowsTheLiveComponent) {
    EXPECT_EQ(scr_achievements::instance(), achievements_);
    engine_.world().Destroy(achievements_->gameObject());
    // The instance is checked after a frame has run, by when the destruction has taken effect.
    engine_.Frame(1.0 / 30.0);
    EXPECT_EQ(scr_achievements::instance(), nullptr);
    scr_achievements* next = engine_.world().CreateObject("Next").AddComponent<scr_achievements>();
    EXPECT_EQ(scr_achievements::instance(), next);
}

// The game may report the same unlock on every frame, so a repeat must cost neither a database
// write nor a heap allocation.
TEST_F(AchievementsTest, RepeatedUnlockWritesAndAllocatesNothingAfterTheFirst) {
    const fs::path dir = fs::temp_directory_path() / ("qw_achievements_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    LocalGameServicesOptions options;
    options.displayName = "Tester";
    const std::vector<std::string> heights = {"qw_ach_height_100_metres", "qw_ach_height_1000_metres",
                                              "qw_ach_height_2918_metres", "qw_ach_height_8850_metres"};
    for (const std::string& id : heights) options.achievements.push_back({id, id, 0, {}});
    {
        LocalGameServices local(dir / "gameservices.sqlite", options);
        ActiveGameServices::Bind(&local);
        local.Activate();
        local.Authenticate([](bool) {});
        local.Pump();
        ASSERT_TRUE(local.IsAuthenticated());
        scr_services::gameServiceConnected = true;

        // Stands for one frame of play: four unlock reports, then the delivery of their answers.
        auto frame = [&] {
            for (int i = 0; i < 4; ++i)
                scr_achievements::instance()->AchievementReached(11 + i, "achv_hopped", heights[i], 100.0);
            local.Pump();
        };
        // Runs outside the counter, so the four first-time writes and one-time allocations are not
        // held against the repeats.
        frame();
        const std::int64_t written = local.DatabaseChanges();
        ASSERT_EQ(written, 4);

        {
            AllocationCounter probe;  // the counter sees what it is meant to catch
            // A hundred characters do not fit in a string's internal buffer, so this has to
            // allocate.
            const std::string longText(100, 'a');
            ASSERT_GE(probe.Count(), 1u);
        }
        // The count is copied out so that the test macros run after the counter is gone and their
        // own allocations are not included.
        std::size_t allocations = 0;
        {
            AllocationCounter counter;
            for (int i = 0; i < 30; ++i) frame();
            allocations = counter.Count();
        }
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(local.DatabaseChanges(), written);
        // Repeats are still answered and logged: four lines for each of the 31 frames, one first
        // and 30 counted, make 124.
        EXPECT_EQ(Debug::LineCount(), 4u * 31u);
        EXPECT_EQ(Debug::Lines(1).front(),
                  "[info] Successfully reported achievement qw_ach_height_8850_metres");
        // Rebinds before the local provider leaves its scope, so the static binding never points
        // at a destroyed object.
        ActiveGameServices::Bind(&fake_);
    }
    // The provider is already destroyed here, so its database file is no longer in use.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qw::test
