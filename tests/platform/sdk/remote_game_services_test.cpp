// The remote provider against a server that answers oddly: answers that are not JSON or not of the
// expected shape are taken as nothing and harm nothing, whatever request they answer.
#include "platform/sdk/remote_game_services.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace qw {
namespace {

// Answers each call, in order, with the next scripted answer; none left, no answer yet.
class ScriptedExchange final : public HttpExchange {
  public:
    explicit ScriptedExchange(std::vector<HttpCall>& calls) : calls_(calls) {}
    bool Send(HttpCall call) override {
        calls_.push_back(call);
        waiting_.push_back(call.id);
        return true;
    }
    std::optional<HttpAnswer> Receive() override {
        if (waiting_.empty() || answers.empty()) return std::nullopt;
        HttpAnswer a = answers.front();
        answers.pop_front();
        a.id = waiting_.front();
        waiting_.pop_front();
        return a;
    }
    std::size_t InFlight() const override { return waiting_.size(); }
    void AwaitAnswers(double) override {}

    std::deque<HttpAnswer> answers;

  private:
    std::vector<HttpCall>& calls_;
    std::deque<std::uint64_t> waiting_;
};

class ScoreBytes final : public ScoreRun {
  public:
    std::vector<std::uint8_t> RunFileBytes() const override { return {1, 2, 3}; }
};

struct Rig {
    Rig() {
        RemoteGameServicesOptions options;
        options.url = "http://127.0.0.1:8470";
        options.displayName = "Hazel";
        options.leaderboards = {{"board", "Highest Hops"}};
        options.achievements = {{"qw_ach", "A", 0, ""}};
        options.clock = [this] { return now; };
        auto owned = std::make_unique<ScriptedExchange>(calls);
        exchange = owned.get();
        services =
            std::make_unique<RemoteGameServices>(dir.path() / "remote.sqlite", options, std::move(owned));
        services->Activate();
    }
    void Answer(int status, std::string body) {
        exchange->answers.push_back({0, status, std::move(body)});
        services->Pump();
    }

    test::TempDir dir;
    double now = 100;
    std::vector<HttpCall> calls;
    ScriptedExchange* exchange = nullptr;
    std::unique_ptr<RemoteGameServices> services;
};

const char* const kOdd[] = {"",
                            "not json",
                            "[]",
                            "{}",
                            "null",
                            R"({"token": 5})",
                            R"([{"rank": "one"}])",
                            R"({"best": {"rank": -4, "name": 3, "score": 1}})",
                            R"([{"id": 7, "progress": "x"}])",
                            R"({"error": {"code": 12}})"};

TEST(RemoteGameServicesOddAnswers, ASignInAnsweredOddlyFails) {
    for (const char* body : kOdd) {
        SCOPED_TRACE(body);
        Rig rig;
        std::optional<bool> result;
        rig.services->Authenticate([&result](bool ok) { result = ok; });
        rig.Answer(200, body);
        rig.services->Pump();
        EXPECT_EQ(result, false);  // no session without a token, and no player this device knew
        EXPECT_FALSE(rig.services->HasSession());
    }
}

TEST(RemoteGameServicesOddAnswers, TheBoardAndTheQueueTakeOddAnswersAsNothing) {
    for (const char* body : kOdd) {
        SCOPED_TRACE(body);
        Rig rig;
        rig.services->Authenticate(nullptr);
        rig.Answer(200, R"({"token": "t0k3n", "name": "Hazel"})");
        ASSERT_TRUE(rig.services->IsAuthenticated());
        rig.services->ReportScore(12, "board", ScoreBytes(), nullptr);
        rig.services->Pump();  // the score goes out
        rig.Answer(200, body);
        EXPECT_EQ(rig.services->ScoresWaiting(), 0u);  // taken: a 200 says so, whatever else it says

        rig.services->ShowLeaderboardUI("board");  // top, around and me
        for (int i = 0; i < 3; ++i) rig.Answer(200, body);
        const LeaderboardView view = rig.services->LeaderboardScreenView("board");
        EXPECT_EQ(view.state, LeaderboardView::State::Ready);
        EXPECT_TRUE(view.rows.empty());
        rig.services->ShowAchievementsUI();
        rig.Answer(200, body);
        EXPECT_EQ(rig.services->AchievementsScreen().size(), 1u);
    }
}

TEST(RemoteGameServicesOddAnswers, AnErrorWithoutItsCodeIsStillAnError) {
    Rig rig;
    rig.services->Authenticate(nullptr);
    rig.Answer(200, R"({"token": "t0k3n", "name": "Hazel"})");
    rig.services->ReportScore(12, "board", ScoreBytes(), nullptr);
    rig.services->Pump();
    rig.Answer(422, "<html>no</html>");  // refused for good, in any words
    EXPECT_EQ(rig.services->ScoresWaiting(), 0u);
    rig.services->ReportScore(13, "board", ScoreBytes(), nullptr);
    rig.services->Pump();
    rig.Answer(502, "");  // a proxy in front of a server that is down: later
    EXPECT_EQ(rig.services->ScoresWaiting(), 1u);
    const std::size_t sent = rig.calls.size();
    rig.services->Pump();
    EXPECT_EQ(rig.calls.size(), sent) << "waits before the next attempt";
    rig.now += 10;
    rig.services->Pump();
    EXPECT_EQ(rig.calls.size(), sent + 1);
    EXPECT_EQ(rig.calls.back().path, "/v1/scores");
    EXPECT_EQ(rig.calls.back().token, "t0k3n");
}

}  // namespace
}  // namespace qw
