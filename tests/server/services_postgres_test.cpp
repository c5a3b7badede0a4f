// The server on PostgreSQL: two servers share one database that the test starts itself.
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stdexcept>

#include "postgres_store.hpp"
#include "server/postgres_instance.hpp"
#include "server/running_server.hpp"

namespace qw::test {
namespace {

using nlohmann::json;

TEST(ServicesServerPostgres, TwoServersShareOneDatabaseAndKeepItAcrossRestarts) {
    PostgresInstance pg;
    if (!pg.unavailable().empty()) GTEST_SKIP() << "no PostgreSQL for this test: " << pg.unavailable();
    RunningServer first(RunningServer::Roomy(), pg.Url());
    RunningServer second(RunningServer::Roomy(), pg.Url());  // migrates nothing: the first did
    auto a = first.Client();
    auto b = second.Client();

    // A session made on one server works on the other.
    const std::string ann = SignIn(a, "pg-device-key-ann-1", "Ann");
    const std::string bob = SignIn(b, "pg-device-key-bob-1", "Bob");
    const std::string cid = SignIn(a, "pg-device-key-cid-1", "Cid");
    ASSERT_EQ(SubmitHeight(b, ann, 70, "ann").status, 200);
    ASSERT_EQ(SubmitHeight(a, bob, 90, "bob").status, 200);
    ASSERT_EQ(SubmitHeight(b, cid, 70, "cid").status, 200);
    EXPECT_TRUE(SubmitHeight(a, ann, 70, "ann").body["duplicate"]);  // sent to both, counted once
    EXPECT_EQ(SignIn(b, "pg-device-key-ann-1").empty(), false);

    const json expected =
        json::parse(R"([{"rank":1,"name":"Bob","score":90},{"rank":2,"name":"Ann","score":70},
                                          {"rank":2,"name":"Cid","score":70}])");
    EXPECT_EQ(a.Get("/v1/leaderboard?top=10").body, expected);
    EXPECT_EQ(b.Get("/v1/leaderboard/around?range=1", cid).body, json::array({expected[1], expected[2]}));
    EXPECT_EQ(a.Get("/v1/leaderboard/me", ann).body["best"], expected[1]);

    for (double p : {60.0, 10.0})
        b.Post("/v1/achievements", json{{"id", "qw_ach_games_pro"}, {"progress", p}}, ann);
    EXPECT_EQ(a.Get("/v1/achievements", ann).body,
              json::parse(R"([{"id":"qw_ach_games_pro","progress":60.0,"unlocked":false}])"));

    first.Stop();
    second.Stop();
    first.Start();
    EXPECT_EQ(first.Client().Get("/v1/leaderboard?top=10").body, expected);
}

TEST(ServicesServerPostgres, OnePlaySentAtOnceByTwoPlayersOnTwoServersIsOneOfTheirs) {
    PostgresInstance pg;
    if (!pg.unavailable().empty()) GTEST_SKIP() << "no PostgreSQL for this test: " << pg.unavailable();
    RunningServer first(RunningServer::Roomy(), pg.Url());
    RunningServer second(RunningServer::Roomy(), pg.Url());
    auto a = first.Client();
    auto b = second.Client();
    const std::string ann = SignIn(a, "pg-device-key-ann-2", "Ann");
    const std::string bob = SignIn(b, "pg-device-key-bob-2", "Bob");
    constexpr int kPlays = 10;
    for (int i = 0; i < kPlays; ++i) {
        SCOPED_TRACE(i);
        // The same play in two files (two ghosts), so that neither is known before it is kept.
        const std::string play = "height=" + std::to_string(10 + i) + ";race";
        auto byAnn = std::async(std::launch::async, [&] {
            return a.Post("/v1/scores", json{{"score", 10 + i}, {"run", Base64(play + "#ann")}}, ann);
        });
        const Reply byBob =
            b.Post("/v1/scores", json{{"score", 10 + i}, {"run", Base64(play + "#bob")}}, bob);
        const Reply annReply = byAnn.get();
        const std::multiset<int> statuses{annReply.status, byBob.status};
        EXPECT_EQ(statuses, (std::multiset<int>{200, 409})) << annReply.body.dump() << byBob.body.dump();
    }
    // Each play counted for one of them only: the two bests together are the highest play.
    const json board = a.Get("/v1/leaderboard?top=10").body;
    ASSERT_GE(board.size(), 1u);
    EXPECT_EQ(board[0]["score"], 10 + kPlays - 1);
}

TEST(ServicesServerPostgres, RefusesAServerItCannotReach) {
    // Port 1 on loopback: nothing listens there.
    EXPECT_THROW(server::OpenPostgresStore("postgresql://qw@127.0.0.1:1/postgres?connect_timeout=2"),
                 std::runtime_error);
}

}  // namespace
}  // namespace qw::test
