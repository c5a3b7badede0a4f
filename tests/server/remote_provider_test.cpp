// The game's remote provider, the real client code, against a real server on loopback: sign-in by
// device key, scores with their runs, the shared board, achievements, expired tokens, and play
// going on while the server is down, with the queue sent once when it is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/remote_game_services.hpp"
#include "platform/sdk/remote_outbox.hpp"
#include "platform/system/log.hpp"
#include "server/postgres_instance.hpp"
#include "server/running_server.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using nlohmann::json;

// A run file as the test server's verifier reads it: "height=N;salt" replays to N.
class WordRun final : public ScoreRun {
  public:
    explicit WordRun(std::string words) : words_(std::move(words)) {}
    static WordRun Height(std::int64_t height, const std::string& salt) {
        return WordRun("height=" + std::to_string(height) + ";" + salt);
    }
    std::vector<std::uint8_t> RunFileBytes() const override { return {words_.begin(), words_.end()}; }

  private:
    std::string words_;
};

// One player's device: its data folder, and the provider the game would make on it.
class Device {
  public:
    Device(int port, std::string name, int topCount = 10, int aroundRange = 3)
        : port_(port), name_(std::move(name)), topCount_(topCount), aroundRange_(aroundRange) {
        Launch();
    }

    // As the game starting again on the same data folder.
    void Launch() {
        services_.reset();
        RemoteGameServicesOptions options;
        options.url = "http://127.0.0.1:" + std::to_string(port_);
        options.displayName = name_;
        options.achievements = {{"qw_ach_once", "Once", 0, ""}, {"qw_ach_steps", "Steps", 10, ""}};
        options.leaderboards = {{"board", "Highest Hops"}};
        options.topCount = topCount_;
        options.aroundRange = aroundRange_;
        options.clock = [this] { return now_; };
        HttpExchangeOptions exchange;
        exchange.baseUrl = options.url;
        exchange.connectSeconds = 1;
        exchange.answerSeconds = 3;
        services_ = std::make_unique<RemoteGameServices>(OutboxFile(), std::move(options),
                                                         MakeHttpExchange(exchange));
        services_->Activate();
    }

    RemoteGameServices& operator*() { return *services_; }
    RemoteGameServices* operator->() { return services_.get(); }
    std::filesystem::path OutboxFile() const { return dir_.path() / kOutbox; }
    // Moves the provider's clock past any wait before the next attempt.
    void Later() { now_ += 3600; }

    // Pumps as frames would until `done` holds; false after five seconds of real time.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            services_->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Every request answered and taken in.
    bool Settle() {
        return PumpUntil([this] { return services_->RequestsUnderway() == 0; });
    }

    std::optional<bool> SignIn() {
        std::optional<bool> result;
        services_->Authenticate([&result](bool ok) { result = ok; });
        EXPECT_TRUE(PumpUntil([&result] { return result.has_value(); }));
        return result;
    }
    bool Report(const ScoreRun& run, std::int64_t score) {
        std::optional<bool> queued;
        services_->ReportScore(score, "board", run, [&queued](bool ok) { queued = ok; });
        services_->Pump();
        return queued.value_or(false);
    }
    bool SendAll() {
        Later();
        return PumpUntil([this] {
            return services_->ScoresWaiting() == 0 && services_->AchievementsWaiting() == 0 &&
                   services_->RequestsUnderway() == 0;
        });
    }
    LeaderboardView Board() {
        services_->ShowLeaderboardUI("board");
        EXPECT_TRUE(Settle());
        return services_->LeaderboardScreenView("board");
    }

  private:
    static constexpr const char* kOutbox = "remote-services.sqlite";
    TempDir dir_;
    int port_;
    std::string name_;
    int topCount_, aroundRange_;
    double now_ = 1000;
    std::unique_ptr<RemoteGameServices> services_;
};

struct Row {
    int rank;
    std::string name;
    std::int64_t score;
    bool mine;
    bool operator==(const Row&) const = default;
};

std::vector<Row> RowsOf(const LeaderboardView& view) {
    std::vector<Row> rows;
    for (const LeaderboardRow& r : view.rows) rows.push_back({r.rank, r.player, r.score, r.mine});
    return rows;
}

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.rank << " " << r.name << " " << r.score << (r.mine ? " (mine)" : "");
}

json ServerAchievements(RunningServer& server, const Device& device) {
    const std::string key = RemoteOutbox(device.OutboxFile()).DeviceKey();
    auto client = server.Client();
    return client.Get("/v1/achievements", SignIn(client, key)).body;
}

TEST(RemoteProvider, PlayersShareOneBoardInOrderWithTiesAndTheirOwnRowMarked) {
    RunningServer server;
    Device ann(server.port(), "Ann"), bob(server.port(), "Bob"), cid(server.port(), "Cid");
    for (Device* d : {&ann, &bob, &cid}) ASSERT_EQ(d->SignIn(), true);
    EXPECT_EQ((*ann).UserName(), "Ann");

    // One after the other: a tie goes to the score that came first.
    const std::tuple<Device*, int, const char*> scores[] = {
        {&ann, 70, "ann"}, {&bob, 90, "bob"}, {&cid, 70, "cid"}};
    for (const auto& [device, height, salt] : scores) {
        EXPECT_TRUE(device->Report(WordRun::Height(height, salt), height));
        ASSERT_TRUE(device->SendAll());
    }

    const LeaderboardView board = ann.Board();
    EXPECT_EQ(board.state, LeaderboardView::State::Ready);
    EXPECT_EQ(RowsOf(board),
              (std::vector<Row>{{1, "Bob", 90, false}, {2, "Ann", 70, true}, {2, "Cid", 70, false}}));
    ASSERT_TRUE(board.best);
    EXPECT_EQ(board.best->rank, 2);
    EXPECT_EQ((*ann).LeaderboardTitle("board"), "Highest Hops");
}

TEST(RemoteProvider, APlayerBelowTheTopSeesTheRowsAroundThemAfterTheTop) {
    RunningServer server;
    auto client = server.Client();
    // Written out: GCC 12 misreads a literal plus a number as an overflow.
    const std::vector<std::pair<std::string, int>> seeded = {
        {"P1", 100}, {"P2", 200}, {"P3", 300}, {"P4", 400}, {"P5", 500}};
    for (const auto& [name, height] : seeded) {
        const std::string token = SignIn(client, "seeded-device-key-of-" + name, name);
        ASSERT_EQ(SubmitHeight(client, token, height, name).status, 200);
    }
    Device low(server.port(), "Low", /*topCount=*/3, /*aroundRange=*/1);
    ASSERT_EQ(low.SignIn(), true);
    low.Report(WordRun::Height(50, "low"), 50);
    ASSERT_TRUE(low.SendAll());

    const LeaderboardView board = low.Board();
    EXPECT_EQ(RowsOf(board), (std::vector<Row>{{1, "P5", 500, false},
                                               {2, "P4", 400, false},
                                               {3, "P3", 300, false},
                                               {5, "P1", 100, false},
                                               {6, "Low", 50, true}}));
    EXPECT_EQ(board.topRows, 3u);
}

TEST(RemoteProvider, AchievementsReachTheServerOnceEachTimeTheyGrow) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);
    // Reported every frame once reached, as the height unlocks are: only the first goes out.
    for (int frame = 0; frame < 30; ++frame) (*ann).ReportProgress("qw_ach_once", 100, nullptr);
    (*ann).IncrementAchievement("qw_ach_steps", 3, nullptr);
    (*ann).IncrementAchievement("qw_ach_steps", 2, nullptr);
    ASSERT_TRUE(ann.SendAll());
    const auto requests = server.Client().Get("/v1/metrics").body["requests"].get<int>();
    (*ann).ReportProgress("qw_ach_once", 100, nullptr);
    ASSERT_TRUE(ann.SendAll());
    EXPECT_EQ(server.Client().Get("/v1/metrics").body["requests"].get<int>(),
              requests + 1);  // the metrics read

    EXPECT_EQ(ServerAchievements(server, ann),
              json::parse(R"([{"id":"qw_ach_once","progress":100.0,"unlocked":true},
                              {"id":"qw_ach_steps","progress":50.0,"unlocked":false}])"));
    // The notice announces the unlock once, though it was reported thirty times.
    ASSERT_EQ((*ann).UnlocksSoFar(), 1u);
    EXPECT_EQ((*ann).Unlock(0).title, "Once");
    (*ann).ShowAchievementsUI();
    const auto screen = (*ann).AchievementsScreen();
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_TRUE(screen[0].unlocked);
    EXPECT_EQ(screen[1].steps, 5);
}

TEST(RemoteProvider, AnExpiredTokenSignsInAgainAndTheScoreStillGoes) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);
    server.AdvanceSeconds(RunningServer::Roomy().tokenSeconds + 1);
    ann.Report(WordRun::Height(33, "late"), 33);
    ASSERT_TRUE(ann.SendAll());
    EXPECT_EQ(server.Client().Get("/v1/leaderboard?top=5").body,
              json::parse(R"([{"rank":1,"name":"Ann","score":33}])"));
}

TEST(RemoteProvider, PlaysOnWhileTheServerIsDownAndSendsTheQueueOnceWhenItIsBack) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);
    server.Stop();

    EXPECT_TRUE(ann.Report(WordRun::Height(40, "first"), 40));
    EXPECT_TRUE(ann.Report(WordRun::Height(55, "second"), 55));
    (*ann).ReportProgress("qw_ach_once", 100, nullptr);
    ASSERT_TRUE(ann.Settle());  // the attempt failed, and waits
    EXPECT_FALSE((*ann).ServerReachable());
    EXPECT_EQ((*ann).ScoresWaiting(), 2u);
    // The board says so rather than waiting.
    EXPECT_EQ(ann.Board().state, LeaderboardView::State::Offline);

    // The game closes and starts again while the server is still down: the queue is still there,
    // and the player signs in as themselves.
    ann.Launch();
    EXPECT_EQ((*ann).ScoresWaiting(), 2u);
    EXPECT_EQ((*ann).AchievementsWaiting(), 1u);
    EXPECT_EQ(ann.SignIn(), true);
    EXPECT_EQ((*ann).UserName(), "Ann");

    server.Start();  // the same port and database
    ASSERT_TRUE(ann.SendAll());
    EXPECT_EQ(server.Client().Get("/v1/metrics").body["replaysChecked"], 2);  // each sent once
    EXPECT_EQ(server.Client().Get("/v1/leaderboard?top=5").body,
              json::parse(R"([{"rank":1,"name":"Ann","score":55}])"));
    EXPECT_EQ(ServerAchievements(server, ann)[0]["unlocked"], true);
    EXPECT_EQ(ann.Board().state, LeaderboardView::State::Ready);
}

TEST(RemoteProvider, ARefusedScoreIsDroppedWhileAnUnavailableCheckIsTriedAgain) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);

    Debug::Clear();
    ann.Report(WordRun("refuse=run_rejected"), 12);
    ASSERT_TRUE(ann.SendAll());
    EXPECT_EQ((*ann).ScoresWaiting(), 0u);
    const std::vector<std::string> lines = Debug::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("score 12 refused: run_rejected") != std::string::npos;
    }));

    const int requests = server.Client().Get("/v1/metrics").body["requests"];
    ann.Report(WordRun("refuse=verifier_unavailable"), 13);  // sent at once
    ASSERT_TRUE(ann.Settle());
    EXPECT_EQ(server.Client().Get("/v1/metrics").body["requests"], requests + 2);  // that read, and the score
    EXPECT_EQ((*ann).ScoresWaiting(), 1u);                                         // kept for a later attempt
    EXPECT_TRUE((*ann).ServerReachable());
}

TEST(RemoteProvider, AFirstSignInNeedsTheServerButItsScoresWaitForIt) {
    RunningServer server;
    server.Stop();
    Device ann(server.port(), "Ann");
    EXPECT_EQ(ann.SignIn(), false);
    EXPECT_FALSE((*ann).IsAuthenticated());
    EXPECT_TRUE(ann.Report(WordRun::Height(21, "offline"), 21));

    server.Start();
    ASSERT_TRUE(ann.SendAll());
    EXPECT_EQ(server.Client().Get("/v1/leaderboard?top=5").body,
              json::parse(R"([{"rank":1,"name":"Ann","score":21}])"));
}

TEST(RemoteProvider, SigningOutStopsReportsUntilTheNextSignIn) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);
    (*ann).SignOut();
    EXPECT_FALSE(ann.Report(WordRun::Height(5, "out"), 5));
    std::optional<bool> progress;
    (*ann).ReportProgress("qw_ach_once", 100, [&progress](bool ok) { progress = ok; });
    (*ann).Pump();
    EXPECT_EQ(progress, false);
    ASSERT_EQ(ann.SignIn(), true);
    EXPECT_TRUE(ann.Report(WordRun::Height(6, "in"), 6));
}

TEST(RemoteProvider, AScoreWithoutARunIsNotSent) {
    RunningServer server;
    Device ann(server.port(), "Ann");
    ASSERT_EQ(ann.SignIn(), true);
    EXPECT_FALSE(ann.Report(WordRun(""), 80));  // a replay's, or a test's: nothing to show for it
    EXPECT_EQ((*ann).ScoresWaiting(), 0u);
}

TEST(RemoteProviderPostgres, TwoServersOnOneDatabaseServeOneBoard) {
    PostgresInstance pg;
    if (!pg.unavailable().empty()) GTEST_SKIP() << "no PostgreSQL for this test: " << pg.unavailable();
    RunningServer first(RunningServer::Roomy(), pg.Url());
    RunningServer second(RunningServer::Roomy(), pg.Url());
    Device ann(first.port(), "Ann"), bob(second.port(), "Bob");
    ASSERT_EQ(ann.SignIn(), true);
    ASSERT_EQ(bob.SignIn(), true);
    // One after the other: a tie goes to the score that came first.
    ann.Report(WordRun::Height(64, "ann"), 64);
    ASSERT_TRUE(ann.SendAll());
    bob.Report(WordRun::Height(64, "bob"), 64);
    (*bob).IncrementAchievement("qw_ach_steps", 10, nullptr);
    ASSERT_TRUE(bob.SendAll());

    first.Stop();
    first.Start();
    EXPECT_EQ(RowsOf(ann.Board()), (std::vector<Row>{{1, "Ann", 64, true}, {1, "Bob", 64, false}}));
    EXPECT_EQ(ServerAchievements(second, bob)[0]["unlocked"], true);
}

}  // namespace
}  // namespace qw::test
