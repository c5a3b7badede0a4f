/*
 * Checks the scripted game services double: each kind of request has its own outcome, made of a
 * success flag and a number of pumps to wait, and answers only through Pump. The handlers count
 * their calls, so a test can pump until one is heard and compare how many pumps that took. The
 * last test checks the call record, which keeps the order of the requests and their arguments.
 */
#include "support/fake_game_services.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qw::FakeGameServices;
using qw::FakeOutcome;
using Call = FakeGameServices::Call;

struct Heard {
    int calls = 0;
    bool ok = false;
    // The handler captures this, so the object must stay where it is until the answer has been
    // delivered.
    qw::ResultHandler Handler() {
        return [this](bool result) {
            ++calls;
            ok = result;
        };
    }
};

// Counts from now, not from the request, so an answer that has already come gives 0. The limit of
// 20 keeps a missing answer from hanging the test.
int PumpsUntilHeard(FakeGameServices& fake, const Heard& heard) {
    int pumps = 0;
    while (heard.calls == 0 && pumps < 20) {
        fake.Pump();
        ++pumps;
    }
    return pumps;
}

TEST(FakeGameServices, SignInFollowsTheScript) {
    struct Case {
        FakeOutcome outcome;
        int pumps;
    };
    // A wait of n pumps is heard on pump n + 1: Succeed(3) on the fourth, Fail(2) on the third.
    for (const Case c : {Case{FakeOutcome::Succeed(), 1}, Case{FakeOutcome::Fail(), 1},
                         Case{FakeOutcome::Succeed(3), 4}, Case{FakeOutcome::Fail(2), 3}}) {
        FakeGameServices fake;
        fake.SetSignInOutcome(c.outcome);
        Heard heard;
        fake.Authenticate(heard.Handler());
        // The signed-in state changes with the delivered answer, not with the request.
        EXPECT_FALSE(fake.IsAuthenticated());
        EXPECT_EQ(PumpsUntilHeard(fake, heard), c.pumps);
        EXPECT_EQ(heard.ok, c.outcome.success);
        EXPECT_EQ(fake.IsAuthenticated(), c.outcome.success);
        EXPECT_EQ(fake.UserName(), c.outcome.success ? "Fake Player" : "");
    }
}

TEST(FakeGameServices, ReportsFollowTheirOwnScripts) {
    FakeGameServices fake;
    fake.SetProgressOutcome(FakeOutcome::Fail());
    fake.SetIncrementOutcome(FakeOutcome::Succeed(1));
    fake.SetScoreOutcome(FakeOutcome::Fail(2));
    Heard progress, increment, score;
    fake.ReportProgress("a", 5.0, progress.Handler());
    fake.IncrementAchievement("b", 1, increment.Handler());
    fake.ReportScore(120, "board", score.Handler());
    EXPECT_EQ(fake.PendingCompletions(), 3u);
    // The waits of 0, 1 and 2 pumps run side by side, so each handler comes one pump after the one
    // before it, and three pumps serve all three.
    EXPECT_EQ(PumpsUntilHeard(fake, progress), 1);
    EXPECT_FALSE(progress.ok);
    EXPECT_EQ(PumpsUntilHeard(fake, increment), 1);
    EXPECT_TRUE(increment.ok);
    EXPECT_EQ(PumpsUntilHeard(fake, score), 1);
    EXPECT_FALSE(score.ok);
    EXPECT_EQ(fake.Pumps(), 3);
}

TEST(FakeGameServices, SignedOutReportsCanBeMadeToFail) {
    FakeGameServices fake;
    fake.SetReportsFailWhenSignedOut(true);
    Heard whileOut, whileIn;
    fake.ReportScore(1, "board", whileOut.Handler());
    // Signing in before the pump must not rescue the report above, which was made while signed
    // out.
    fake.SetSignedIn(true);
    fake.ReportScore(2, "board", whileIn.Handler());
    fake.Pump();
    EXPECT_FALSE(whileOut.ok);
    EXPECT_TRUE(whileIn.ok);
}

TEST(FakeGameServices, RecordsEveryCallInOrder) {
    FakeGameServices fake;
    fake.Activate();
    fake.Authenticate(nullptr);
    fake.ReportProgress("first", 5.0, nullptr);
    fake.IncrementAchievement("games", 1, nullptr);
    fake.ReportScore(120, "board", nullptr);
    fake.ShowAchievementsUI();
    fake.ShowLeaderboardUI("board");
    fake.SignOut();
    // The sizes are compared after this pump, so pumping must not add an entry of its own.
    fake.Pump();

    const std::vector<Call> expected = {
        Call::Activate,    Call::Authenticate,       Call::ReportProgress,    Call::IncrementAchievement,
        Call::ReportScore, Call::ShowAchievementsUI, Call::ShowLeaderboardUI, Call::SignOut};
    ASSERT_EQ(fake.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fake.Calls()[i].call, expected[i]) << i;
    EXPECT_EQ(fake.Calls()[2].id, "first");
    EXPECT_DOUBLE_EQ(fake.Calls()[2].progress, 5.0);
    EXPECT_EQ(fake.Calls()[3].steps, 1);
    EXPECT_EQ(fake.Calls()[4].score, 120);
    EXPECT_EQ(fake.Calls()[6].id, "board");
    EXPECT_EQ(fake.Count(Call::ReportScore), 1u);
    EXPECT_EQ(fake.CallsOf(Call::IncrementAchievement).front().id, "games");
}

}  // namespace
