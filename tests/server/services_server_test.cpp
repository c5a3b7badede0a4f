// The game-services server on loopback, driven over HTTP as a client would.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

#include "server/running_server.hpp"
#include "server_config.hpp"
#include "sqlite_store.hpp"
#include "support/param_name.hpp"

namespace qw::test {
namespace {

using nlohmann::json;

// Built by appending: GCC 12 warns falsely on a literal plus a temporary string.
std::string Numbered(std::string prefix, int n) {
    return prefix.append(std::to_string(n));
}
// The number stands for a player: the same number gives the same key, and so the same player
// again.
std::string Device(int n) {
    return Numbered("test-device-key-", n);
}

// Names and scores of a leaderboard answer, in order.
std::vector<std::tuple<std::int64_t, std::string, std::int64_t>> Rows(const Reply& reply) {
    // An entry must hold all three keys, since operator[] on a const json neither adds a missing
    // one nor throws. A null body, as when no answer came, gives no rows, just like an empty
    // board.
    std::vector<std::tuple<std::int64_t, std::string, std::int64_t>> rows;
    for (const auto& e : reply.body) rows.emplace_back(e["rank"], e["name"], e["score"]);
    return rows;
}

TEST(ServicesServer, SignsInSubmitsAndShowsTheBest) {
    RunningServer server;
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1), "Hopper");

    const Reply first = SubmitHeight(client, token, 120);
    // Stops the test before the reads below: first is const, and reading a key that its body lacks
    // would be undefined.
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["best"]["score"], 120);
    // A lower run is kept but leaves the best alone.
    EXPECT_EQ(SubmitHeight(client, token, 80).body["best"]["score"], 120);

    const Reply me = client.Get("/v1/leaderboard/me", token);
    EXPECT_EQ(me.body["name"], "Hopper");
    EXPECT_EQ(me.body["best"]["rank"], 1);
    EXPECT_EQ(me.body["best"]["score"], 120);
    // decltype only names the type here, Rows is not called for it. The outer parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard?top=5")), (decltype(Rows(first)){{1, "Hopper", 120}}));
}

TEST(ServicesServer, SameDeviceIsTheSamePlayerAndMayRename) {
    // An accented name is kept as the player wrote it.
    RunningServer server;
    auto client = server.Client();
    const std::string a = SignIn(client, Device(1), "First");
    SubmitHeight(client, a, 10);
    const std::string b = SignIn(client, Device(1), "Zoë Ørsted");
    // Each sign-in makes a token of its own, while the score sent with the first stays on the one
    // row below, under the new name.
    EXPECT_NE(a, b);
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard")), (decltype(Rows(Reply{})){{1, "Zoë Ørsted", 10}}));
    // Signing in without a name keeps the one there.
    SignIn(client, Device(1));
    // Asked with the second token, not the newest, so it also shows that a later sign-in leaves an
    // earlier session working.
    EXPECT_EQ(client.Get("/v1/leaderboard/me", b).body["name"], "Zoë Ørsted");
}

TEST(ServicesServer, OrdersByScoreAndTiesShareARankFirstComeFirst) {
    RunningServer server;
    auto client = server.Client();
    const std::vector<std::pair<std::string, std::int64_t>> players{
        {"Ann", 50}, {"Bob", 70}, {"Cid", 50}, {"Dee", 90}, {"Eve", 70}};
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The name as last argument makes each player's run a different one. Without it Bob and
        // Eve would send the same 70, and a run that another player has already sent is refused.
        ASSERT_EQ(SubmitHeight(client, SignIn(client, Device(int(i)), players[i].first), players[i].second,
                               players[i].first)
                      .status,
                  200);
    }
    // A rank is one more than the number of players with a higher score: one player beats 70, so
    // Bob and Eve are 2; three beat 50, so Ann and Cid are 4, and 3 is left out. Within a tie,
    // whoever submitted first stands first.
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard?top=10")),
              (decltype(Rows(Reply{})){
                  {1, "Dee", 90}, {2, "Bob", 70}, {2, "Eve", 70}, {4, "Ann", 50}, {4, "Cid", 50}}));
    // top counts rows and not ranks: the cut falls between Bob and Eve, although both have rank 2.
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard?top=2")),
              (decltype(Rows(Reply{})){{1, "Dee", 90}, {2, "Bob", 70}}));
}

TEST(ServicesServer, AroundShowsNeighboursAndClipsAtTheTop) {
    RunningServer server;
    auto client = server.Client();
    std::vector<std::string> tokens;
    // Heights run from 100 down to 40 in steps of 10, so there are no ties and player Pi has rank
    // i + 1.
    for (int i = 0; i < 7; ++i) {
        tokens.push_back(SignIn(client, Device(i), Numbered("P", i)));
        SubmitHeight(client, tokens.back(), 100 - i * 10);  // P0 first, P6 last
    }
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard/around?range=1", tokens[3])),
              (decltype(Rows(Reply{})){{3, "P2", 80}, {4, "P3", 70}, {5, "P4", 60}}));
    // Nobody stands above P0, and the free places are not filled from below: range=2 gives three
    // rows here, not five.
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard/around?range=2", tokens[0])),
              (decltype(Rows(Reply{})){{1, "P0", 100}, {2, "P1", 90}, {3, "P2", 80}}));
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard/around?range=1", tokens[6])),
              (decltype(Rows(Reply{})){{6, "P5", 50}, {7, "P6", 40}}));
    // Signed in but without a score, a player has no place to look around from: the list is empty
    // and best is null, and neither is an error.
    const std::string newcomer = SignIn(client, Device(99), "New");
    EXPECT_TRUE(client.Get("/v1/leaderboard/around", newcomer).body.empty());
    EXPECT_TRUE(client.Get("/v1/leaderboard/me", newcomer).body["best"].is_null());
}

TEST(ServicesServer, AchievementsKeepTheHighestProgress) {
    RunningServer server;
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1));
    // The lower progress comes second and is still answered with 200: it is accepted, but the 40
    // stays.
    for (double p : {40.0, 20.0}) {
        EXPECT_EQ(
            client.Post("/v1/achievements", json{{"id", "qw_ach_games_pro"}, {"progress", p}}, token).status,
            200);
    }
    client.Post("/v1/achievements", json{{"id", "qw_ach_first_game"}, {"progress", 100}}, token);
    const Reply list = client.Get("/v1/achievements", token);
    // The whole array is compared, so its order counts too: qw_ach_first_game was sent last and
    // stands first. The 100 sent as an integer equals 100.0, since the library compares numbers by
    // value.
    EXPECT_EQ(list.body, json::parse(R"([{"id":"qw_ach_first_game","progress":100.0,"unlocked":true},
                                         {"id":"qw_ach_games_pro","progress":40.0,"unlocked":false}])"));
    // Another player sees none of them.
    EXPECT_TRUE(client.Get("/v1/achievements", SignIn(client, Device(2))).body.empty());
}

TEST(ServicesServer, TokensExpire) {
    auto limits = RunningServer::Roomy();
    limits.tokenSeconds = 60;
    RunningServer server(limits);
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1));
    // The token lasts 60 seconds: at 59 it still works, and at exactly 60 it is already dead.
    server.AdvanceSeconds(59);
    EXPECT_EQ(client.Get("/v1/leaderboard/me", token).status, 200);
    server.AdvanceSeconds(1);
    const Reply late = client.Get("/v1/leaderboard/me", token);
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.ErrorCode(), "token_expired");

    // Signing in again drops the dead session rather than keeping it for ever.
    EXPECT_EQ(client.Get("/v1/leaderboard/me", SignIn(client, Device(1))).status, 200);
    // Over HTTP a dropped session looks the same as an expired one, so the rows are counted in the
    // database file itself, over a second connection while the server runs.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(server.DatabasePath().c_str(), &raw), SQLITE_OK);
    // Closes the connection on the early return of a failed ASSERT as well.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT COUNT(*) FROM sessions", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Two sign-ins and one row: what is left is the session made just above.
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    // Must come before db goes out of scope: sqlite3_close refuses to close a connection that
    // still has an open statement.
    sqlite3_finalize(count);
}

TEST(ServicesServer, RestartKeepsPlayersScoresAndSessions) {
    RunningServer server;
    std::string token;
    {
        // This client lives only in the inner block, so it is gone before the server stops.
        auto client = server.Client();
        token = SignIn(client, Device(1), "Keeper");
        SubmitHeight(client, token, 321);
        client.Post("/v1/achievements", json{{"id", "qw_ach_first_game"}, {"progress", 100}}, token);
    }
    server.Stop();
    server.Start();
    auto client = server.Client();
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard")), (decltype(Rows(Reply{})){{1, "Keeper", 321}}));
    // The token dates from before the restart, so this needs the session to have been kept as well
    // as the achievement. The leaderboard above is read without one.
    EXPECT_EQ(client.Get("/v1/achievements", token).body.size(), 1u);
}

TEST(ServicesServer, TheSameRunSentTwiceCountsOnce) {
    RunningServer server;
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1));
    // The first sending is accepted as new and the second as a duplicate. Both have status 200 in
    // the table further down, so a client that lost the first answer can simply send again.
    EXPECT_FALSE(SubmitHeight(client, token, 50, "run-a").body["duplicate"]);
    EXPECT_TRUE(SubmitHeight(client, token, 50, "run-a").body["duplicate"]);
    EXPECT_EQ(client.Get("/v1/leaderboard").body.size(), 1u);
    // A run sent again is answered from what was kept: no second replay, and no other height.
    EXPECT_EQ(client.Get("/v1/metrics").body["replaysChecked"], 1);
    // The run says 50 and the claim 60. Being known already does not spare a run the comparison,
    // so sending it again cannot raise a score.
    const Reply inflated =
        client.Post("/v1/scores", nlohmann::json{{"score", 60}, {"run", Base64("height=50;run-a")}}, token);
    EXPECT_EQ(inflated.status, 422);
    EXPECT_EQ(inflated.ErrorCode(), "height_mismatch");
}

// A second sending after the owner's first, and what it must lead to. In the run text, what stands
// before the # is the play and what follows is the ghost: another ghost makes another file of the
// same play.
struct SecondSending {
    std::string name;
    bool byItsPlayer;
    std::string runFile;  // the first was "height=50;run-a#ghost-1"
    int status;
    std::string code;  // empty: accepted
    bool duplicate;    // when accepted
    int replays;       // checked in all, the first included
};

class ServicesServerRunOwner : public ::testing::TestWithParam<SecondSending> {};

// The owner sends the first run, then one of the two players sends the second. Besides the answer,
// the test checks the board, the other player's best and the count of replays, so a refused run
// that left a trace would show.
TEST_P(ServicesServerRunOwner, IsWhoeverSentItFirst) {
    const SecondSending& c = GetParam();
    RunningServer server;
    auto client = server.Client();
    const std::string owner = SignIn(client, Device(1), "Owner");
    const std::string other = SignIn(client, Device(2), "Other");
    const std::string first = "height=50;run-a#ghost-1";
    ASSERT_EQ(client.Post("/v1/scores", json{{"score", 50}, {"run", Base64(first)}}, owner).status, 200);

    const Reply reply = client.Post("/v1/scores", json{{"score", 50}, {"run", Base64(c.runFile)}},
                                    c.byItsPlayer ? owner : other);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(reply.ErrorCode(), c.code) << reply.body.dump();
    if (c.code.empty()) {
        EXPECT_EQ(reply.body["duplicate"], c.duplicate);
    }
    // Only a run accepted from the other player adds a second row. The owner's second sending
    // stays on the owner's row, and a refused one adds nothing.
    const bool othersRun = !c.byItsPlayer && c.code.empty();
    EXPECT_EQ(client.Get("/v1/leaderboard").body.size(), othersRun ? 2u : 1u);
    EXPECT_EQ(client.Get("/v1/leaderboard/me", other).body["best"].is_null(), !othersRun);
    EXPECT_EQ(client.Get("/v1/metrics").body["replaysChecked"], c.replays);
}

// The replay count tells how a run was recognised. The same file is known without a replay, so the
// count stays at 1. Another ghost makes an unknown file, which has to be replayed (2) before it
// turns out to be the same play: a duplicate for its owner, 409 for anyone else.
INSTANTIATE_TEST_SUITE_P(
    Table, ServicesServerRunOwner,
    ::testing::Values(
        SecondSending{"SameFileByItsPlayer", true, "height=50;run-a#ghost-1", 200, "", true, 1},
        SecondSending{"OtherGhostByItsPlayer", true, "height=50;run-a#ghost-2", 200, "", true, 2},
        // The copy is known by its file before any replay.
        SecondSending{"SameFileByAnother", false, "height=50;run-a#ghost-1", 409, "run_already_claimed",
                      false, 1},
        SecondSending{"OtherGhostByAnother", false, "height=50;run-a#ghost-2", 409, "run_already_claimed",
                      false, 2},
        SecondSending{"OtherPlayByAnother", false, "height=50;run-b#ghost-1", 200, "", false, 2}),
    [](const auto& info) { return ParamName(info.param.name); });

// The run text steers the verifier used in these tests: "height=100;" replays to 100, and
// "refuse=" with a code makes it refuse with that code.
struct RefusedRun {
    std::string name;
    std::string runFile;
    std::int64_t claimed;
    int status;
    std::string code;
};

class ServicesServerRefuses : public ::testing::TestWithParam<RefusedRun> {};

// A rejected run must leave the board empty and be counted once in replaysRejected.
TEST_P(ServicesServerRefuses, RunsTheVerifierRejects) {
    RunningServer server;
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1));
    const auto& c = GetParam();
    const Reply reply =
        client.Post("/v1/scores", json{{"score", c.claimed}, {"run", Base64(c.runFile)}}, token);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(reply.ErrorCode(), c.code);
    EXPECT_TRUE(client.Get("/v1/leaderboard").body.empty());
    EXPECT_EQ(client.Get("/v1/metrics").body["replaysRejected"], 1);
}

// In the first case the run itself is good and only the claim is wrong, 5000 against 100. In the
// others the verifier refuses the run, whatever the claim. "garbage" is sent as valid Base64, so
// it gets as far as the verifier and gives 422; text that is not Base64 gives 400 in the table of
// bad requests.
INSTANTIATE_TEST_SUITE_P(
    Forged, ServicesServerRefuses,
    ::testing::Values(RefusedRun{"ClaimsMoreThanItReplaysTo", "height=100;", 5000, 422, "height_mismatch"},
                      RefusedRun{"FromAnotherVersion", "refuse=wrong_version", 100, 422, "wrong_version"},
                      RefusedRun{"EditedPastItsChecks", "refuse=corrupt_run", 100, 422, "corrupt_run"},
                      RefusedRun{"TooLongForTheLimits", "refuse=run_too_long", 100, 422, "run_too_long"},
                      RefusedRun{"NotARunAtAll", "garbage", 100, 422, "bad_run"}),
    [](const auto& info) { return ParamName(info.param.name); });

TEST(ServicesServer, ABusyVerifierTakesNoScoreAndSaysSoWithItsStatus) {
    RunningServer server;
    auto client = server.Client();
    const std::string run = "refuse=verifier_busy";
    const Reply reply = client.Post("/v1/scores", nlohmann::json{{"score", 10}, {"run", Base64(run)}},
                                    SignIn(client, Device(1)));
    // 503 and not 422: the server could not judge the run now, which says nothing against the run,
    // so the same one may be sent again later.
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.ErrorCode(), "verifier_busy");
    EXPECT_TRUE(client.Get("/v1/leaderboard").body.empty());
}

// One request and the refusal expected for it. For a GET the body is not used.
struct BadRequest {
    std::string name;
    std::string method;
    std::string path;
    std::string body;
    bool signedIn;
    int status;
    std::string code;
};

class ServicesServerBadRequest : public ::testing::TestWithParam<BadRequest> {};

// A player with a score of 10 is there before the bad request. Afterwards the server must still
// answer, and the board must hold that one row unchanged, whatever the request tried.
TEST_P(ServicesServerBadRequest, IsRefusedInJsonAndHarmsNothing) {
    RunningServer server;
    auto client = server.Client();
    const std::string token = SignIn(client, Device(1), "Keeper");
    SubmitHeight(client, token, 10);
    const auto& c = GetParam();
    // A case that is not signed in passes no token, and the client then sends no Authorization
    // header.
    const Reply reply = c.method == "GET" ? client.Get(c.path, c.signedIn ? token : "")
                                          : client.Post(c.path, c.body, c.signedIn ? token : "");
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(reply.ErrorCode(), c.code) << reply.body.dump();
    EXPECT_EQ(client.Get("/v1/health").status, 200);
    EXPECT_EQ(Rows(client.Get("/v1/leaderboard")), (decltype(Rows(Reply{})){{1, "Keeper", 10}}));
}

// A key that is accepted, as a piece of JSON without its braces. The cases on names build on it,
// so that only the name can be the cause of the refusal.
const std::string kKey = R"("deviceKey":"test-device-key-77")";

// Some cases guard against a check that is nearly right. The times sign, U+00D7, lies among the
// accented Latin letters, right before the Ø that another test accepts, so a plain range would let
// it in. The oversized body is 71680 spaces: it must fail on its size, not as malformed JSON.
// "1;DROP" starts with a number, so the whole value has to be read. %A4 is a byte that cannot
// stand alone in UTF-8, and the refusal must still be JSON that parses.
INSTANTIATE_TEST_SUITE_P(
    Table, ServicesServerBadRequest,
    ::testing::Values(
        BadRequest{"MalformedJson", "POST", "/v1/session", "{\"deviceKey\":", false, 400, "malformed_json"},
        BadRequest{"NotAnObject", "POST", "/v1/session", "[1,2]", false, 400, "wrong_type"},
        BadRequest{"KeyOfTheWrongType", "POST", "/v1/session", R"({"deviceKey":12345})", false, 400,
                   "wrong_type"},
        BadRequest{"ShortKey", "POST", "/v1/session", R"({"deviceKey":"abc"})", false, 400, "bad_device_key"},
        BadRequest{"SqlInTheName", "POST", "/v1/session",
                   "{" + kKey + R"(,"name":"x'); DROP TABLE best;--"})", false, 400, "bad_name"},
        BadRequest{"NameTooLong", "POST", "/v1/session",
                   "{" + kKey + R"(,"name":")" + std::string(25, 'a') + "\"}", false, 400, "bad_name"},
        BadRequest{"NameWithAnEmoji", "POST", "/v1/session", "{" + kKey + R"(,"name":"Hop\ud83d\udc07"})",
                   false, 400, "bad_name"},
        BadRequest{"NameWithATimesSign", "POST", "/v1/session", "{" + kKey + R"(,"name":"2\u00d73"})", false,
                   400, "bad_name"},
        BadRequest{"NameOfTheWrongType", "POST", "/v1/session", "{" + kKey + R"(,"name":7})", false, 400,
                   "wrong_type"},
        BadRequest{"OversizedBody", "POST", "/v1/session", std::string(70 * 1024, ' '), false, 413,
                   "too_large"},
        BadRequest{"ScoreAsText", "POST", "/v1/scores", R"({"score":"9999","run":"aGk="})", true, 400,
                   "wrong_type"},
        BadRequest{"ScoreAsFraction", "POST", "/v1/scores", R"({"score":1.5,"run":"aGk="})", true, 400,
                   "wrong_type"},
        BadRequest{"RunNotBase64", "POST", "/v1/scores", R"({"score":5,"run":"***"})", true, 400, "bad_run"},
        BadRequest{"SubmitWithoutToken", "POST", "/v1/scores", R"({"score":5,"run":"aGk="})", false, 401,
                   "unauthenticated"},
        BadRequest{"ProgressOutOfRange", "POST", "/v1/achievements", R"({"id":"a","progress":101})", true,
                   400, "bad_progress"},
        BadRequest{"AchievementIdWithSql", "POST", "/v1/achievements", R"({"id":"a' OR 1=1","progress":1})",
                   true, 400, "bad_achievement"},
        BadRequest{"TopNotANumber", "GET", "/v1/leaderboard?top=1;DROP", "", false, 400, "bad_query"},
        BadRequest{"TopTooLarge", "GET", "/v1/leaderboard?top=100000", "", false, 400, "bad_query"},
        BadRequest{"TopZero", "GET", "/v1/leaderboard?top=0", "", false, 400, "bad_query"},
        BadRequest{"UnknownPath", "GET", "/v1/nothing", "", false, 404, "not_found"},
        BadRequest{"PathNotUtf8", "GET", "/v1/no%A4thing", "", false, 404, "not_found"},
        BadRequest{"ForgedToken", "GET", "/v1/leaderboard/me?x", "", false, 401, "unauthenticated"}),
    [](const auto& info) { return ParamName(info.param.name); });

TEST(ServicesServer, FloodsPastTheLimitAreRefusedAndTheServerStaysUp) {
    auto limits = RunningServer::Roomy();
    // One address may send 5 requests at once and gets 1 back per second.
    limits.perAddressBurst = 5;
    limits.perAddressPerSecond = 1;
    RunningServer server(limits);
    auto client = server.Client();
    int refused = 0;
    // Each refusal adds 1. The clock is not advanced in the loop, so 5 of the 20 requests pass and
    // 15 are refused.
    for (int i = 0; i < 20; ++i) refused += client.Get("/v1/leaderboard").ErrorCode() == "rate_limited";
    EXPECT_EQ(refused, 15);
    EXPECT_EQ(client.Get("/v1/health").status, 200);  // health is never limited
    // Two seconds give two requests back: one for the leaderboard, and one to spare for the
    // metrics below, should they be limited too.
    server.AdvanceSeconds(2);
    EXPECT_EQ(client.Get("/v1/leaderboard").status, 200);
    EXPECT_EQ(client.Get("/v1/metrics").body["rateLimited"], 15);
}

TEST(ServicesServer, PerPlayerLimitHoldsAcrossSessions) {
    auto limits = RunningServer::Roomy();
    // Three requests at once, then one every two seconds, counted for the device and not for the
    // token.
    limits.perDeviceBurst = 3;
    limits.perDevicePerSecond = 0.5;
    RunningServer server(limits);
    auto client = server.Client();
    const std::string a = SignIn(client, Device(1));
    const std::string b = SignIn(client, Device(1));  // a second session gets no fresh allowance
    // These three use up the allowance, two with a and one with b. The two sign-ins before them
    // did not draw on it, or the third would be refused here.
    for (const auto* token : {&a, &b, &a}) EXPECT_EQ(client.Get("/v1/achievements", *token).status, 200);
    // b has sent only one request before this one, so a count kept per token would have let it
    // through.
    EXPECT_EQ(client.Get("/v1/achievements", b).ErrorCode(), "rate_limited");
    // Another device still gets its answer, so it was not the limit per address that refused the
    // one above.
    EXPECT_EQ(client.Get("/v1/achievements", SignIn(client, Device(2))).status, 200);
}

TEST(ServicesServerStore, MigratesOnceAndRefusesANewerSchema) {
    TempDir dir;
    const std::string path = (dir.path() / "s.db").string();
    // reset() closes the store at once, so that each opening starts from the file alone.
    server::OpenSqliteStore(path).reset();
    server::OpenSqliteStore(path).reset();  // the second start finds nothing to do
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // Makes sure that the table is there under this name, so that the insert below works on what
    // the store itself made.
    ASSERT_EQ(sqlite3_exec(db.get(), "SELECT COUNT(*) FROM schema_migrations", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // As if a later server had moved it on.
    ASSERT_EQ(sqlite3_exec(db.get(), "INSERT INTO schema_migrations VALUES(999)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed first, so that the throw below comes from the schema number and not from a file still
    // in use.
    db.reset();
    EXPECT_THROW(server::OpenSqliteStore(path), std::runtime_error);
}

struct BadArguments {
    std::string name;
    std::vector<std::string> args;
};

class ServicesServerConfig : public ::testing::TestWithParam<BadArguments> {};

// The type matters: std::stoi reports a bad or too large number with exceptions that derive from
// std::logic_error, and letting one of those through would fail the test.
TEST_P(ServicesServerConfig, RefusesBadArguments) {
    EXPECT_THROW(server::ConfigFromArguments(GetParam().args), std::runtime_error);
}

// Each case has one thing wrong. 70000 is a number but lies above 65535, the highest port, and 0
// threads could serve nobody.
INSTANTIATE_TEST_SUITE_P(Table, ServicesServerConfig,
                         ::testing::Values(BadArguments{"NoPort", {"--listen", "127.0.0.1"}},
                                           BadArguments{"PortNotANumber", {"--listen", "127.0.0.1:http"}},
                                           BadArguments{"PortTooLarge", {"--listen", "127.0.0.1:70000"}},
                                           BadArguments{"MissingValue", {"--database"}},
                                           BadArguments{"UnknownFlag", {"--verbose"}},
                                           BadArguments{"NoThreads", {"--threads", "0"}},
                                           BadArguments{"MissingFile", {"--config", "/nonexistent/qw.json"}}),
                         [](const auto& info) { return ParamName(info.param.name); });

TEST(ServicesServerConfig, FileThenFlags) {
    TempDir dir;
    const auto file = dir.Write("s.json", R"({"listen":"0.0.0.0:9000","database":"sqlite:/tmp/x.db",
                                              "limits":{"tokenSeconds":60,"maxTop":7}})");
    const auto config = server::ConfigFromArguments({"--listen", "[::1]:9100", "--config", file.string()});
    // The brackets only part an IPv6 address from its port, and the host is kept without them.
    EXPECT_EQ(config.host, "::1");
    EXPECT_EQ(config.port, 9100);
    // No flag names the database or the limits, so the file's values stand.
    EXPECT_EQ(config.database, "sqlite:/tmp/x.db");
    EXPECT_EQ(config.limits.tokenSeconds, 60);
    EXPECT_EQ(config.limits.maxTop, 7);
    EXPECT_EQ(server::ConfigFromArguments({}).host, "127.0.0.1");  // loopback unless told
    // A database address with an unknown scheme is refused, not taken for the path of a SQLite
    // file.
    EXPECT_THROW(server::OpenStore("mysql://x"), std::runtime_error);
}

}  // namespace
}  // namespace qw::test
