// The server's real check of a score: each submitted run is replayed by quarnwick-verify, and
// forgeries made from a run the game really recorded are refused, each with its own code.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>

#include "e2e/run_binary.hpp"
#include "replay_verifier.hpp"
#include "server/real_runs.hpp"
#include "server/running_server.hpp"
#include "support/build_paths.hpp"
#include "support/param_name.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string RealVerifier() {
    return (fs::path(QW_BINARY).parent_path() / "quarnwick-verify").string();
}
std::string StandIn() {
    return (fs::path(QW_BUILD_TREE) / "tests" / "verifier_standin").string();
}

// Queue length, memory and the limits on a run stay at their defaults, so a test that turns on one
// of them sets it on the returned value.
server::VerifierConfig Config(const std::string& binary) {
    server::VerifierConfig c;
    c.binary = binary;
    c.workers = 2;
    c.seconds = 20;
    return c;
}

// A server whose runs are checked by the verifier of this configuration.
class VerifiedServer {
  public:
    // RunningServer is already serving with its fake verifier when this body begins. Start() is
    // where the Api is handed *verifier, so the exchange has to fall between Stop() and Start();
    // the port and the database stay the same across it. The empty list names no other places to
    // look for a binary, as the configuration gives one.
    explicit VerifiedServer(const server::VerifierConfig& config) {
        server_.Stop();
        server_.verifier = server::MakeReplayVerifier(config, {});
        server_.Start();
        client_ = std::make_unique<ServiceClient>(server_.port());
        token_ = SignIn(*client_, "verified-device-key-1", "Verified");
    }
    // The run is arbitrary bytes, which a JSON string cannot carry as they are, hence the Base64.
    Reply Submit(std::int64_t score, const std::string& run) {
        return client_->Post("/v1/scores", json{{"score", score}, {"run", Base64(run)}}, token_);
    }
    // Sent by a player of another device.
    Reply SubmitAs(const std::string& name, std::int64_t score, const std::string& run) {
        // The device key is built from the name, so "First" signs in with "other-device-key-First"
        // and two names are two devices.
        ServiceClient other = server_.Client();
        const std::string token = SignIn(other, "other-device-key-" + name, name);
        return other.Post("/v1/scores", json{{"score", score}, {"run", Base64(run)}}, token);
    }
    // Up, and still answering reads, after whatever came before.
    void ExpectServing() {
        EXPECT_EQ(client_->Get("/v1/health").status, 200);
        EXPECT_EQ(client_->Get("/v1/leaderboard?top=5").status, 200);
    }
    ServiceClient& client() { return *client_; }
    ServiceClient NewClient() const { return server_.Client(); }

  private:
    // Declared first and so destroyed last: the client is gone before the server stops.
    RunningServer server_;
    std::unique_ptr<ServiceClient> client_;
    std::string token_;
};

TEST(ReplayVerifier, TakesTheHonestRunAtItsReplayedHeight) {
    const RecordedRun& run = HonestRun();
    VerifiedServer server(Config(RealVerifier()));
    const Reply reply = server.Submit(run.height, run.bytes);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["score"], run.height);
    const Reply board = server.client().Get("/v1/leaderboard?top=5");
    // Fatal on purpose, since the next line reads the first row.
    ASSERT_EQ(board.body.size(), 1u);
    EXPECT_EQ(board.body[0]["score"], run.height);
    EXPECT_EQ(server.client().Get("/v1/metrics").body["replaysChecked"], 1);
}

// A run is known by what it plays, not by its file: the second file differs in bytes, yet is
// answered with 200 and marked a duplicate, and the board keeps one row.
TEST(ReplayVerifier, ItsPlayerSendingTheRunAgainInAnotherFileCountsItOnce) {
    const RecordedRun& run = HonestRun();
    VerifiedServer server(Config(RealVerifier()));
    ASSERT_EQ(server.Submit(run.height, run.bytes).status, 200);
    const std::string dressed = WithAnotherGhost(run.bytes);
    // Were the two files equal, the test would also pass for a server that merely compared bytes.
    ASSERT_NE(dressed, run.bytes);
    const Reply again = server.Submit(run.height, dressed);
    ASSERT_EQ(again.status, 200) << again.body.dump();
    EXPECT_TRUE(again.body["duplicate"]);
    EXPECT_EQ(server.client().Get("/v1/leaderboard").body.size(), 1u);
    // A run that plays otherwise is another run, whoever sends it.
    const Reply other = server.SubmitAs("Second", run.height, SteeredOtherwise(run.bytes, 100));
    // The steered run still claims the honest height, so it may well be refused for that. Only a
    // refusal as somebody else's run is ruled out, which is why the status is not checked.
    EXPECT_NE(other.ErrorCode(), "run_already_claimed") << other.body.dump();
}

// One way to cheat and the refusal it must meet. The suite fills the fields by position, so their
// order matters; the last may be left out, and then no one has sent the run before.
struct Forgery {
    std::string name;
    // Gets the honest run's bytes and returns those to submit.
    std::function<std::string(const std::string&)> forge;
    std::int64_t claimedOver = 0;                        // the score claimed, over the honest height
    std::function<void(server::VerifierConfig&)> limit;  // none: the defaults
    int status;
    std::set<std::string> codes;  // what it may be refused with
    // When set, a player called First submits the untouched run beforehand, and the board must
    // afterwards hold that one row instead of none.
    bool honestSentFirstByAnother = false;
};

class ForgedRun : public ::testing::TestWithParam<Forgery> {};

TEST_P(ForgedRun, IsRefusedWithItsCodeAndTheServerServesOn) {
    const Forgery& f = GetParam();
    const RecordedRun& run = HonestRun();
    server::VerifierConfig config = Config(RealVerifier());
    // An empty std::function throws when called, so cases that keep the defaults have to be
    // skipped here.
    if (f.limit) f.limit(config);
    VerifiedServer server(config);
    if (f.honestSentFirstByAnother) {
        // Must succeed, or there would be no earlier claim for the forgery to run into.
        ASSERT_EQ(server.SubmitAs("First", run.height, run.bytes).status, 200);
    }
    const Reply reply = server.Submit(run.height + f.claimedOver, f.forge(run.bytes));
    EXPECT_EQ(reply.status, f.status) << reply.body.dump();
    // A set, because some damage can show in two ways: a changed input byte may make the run
    // unreadable or make it replay to another height.
    EXPECT_TRUE(f.codes.count(reply.ErrorCode())) << reply.body.dump();
    // The order counts: the body is const here, and a const json must not be indexed by a key it
    // lacks, so contains() goes first.
    EXPECT_TRUE(reply.body.contains("error") && !reply.body["error"].value("message", "").empty());
    const json board = server.client().Get("/v1/leaderboard").body;
    // A refused run must leave no row behind; the only row allowed is that of the player who sent
    // the honest run first.
    ASSERT_EQ(board.size(), f.honestSentFirstByAnother ? 1u : 0u) << "nothing of it was kept";
    if (f.honestSentFirstByAnother) {
        EXPECT_EQ(board[0]["name"], "First");
    }
    server.ExpectServing();
}

// For the cases where the file is honest and something else is at fault: the claimed score, a
// limit or the sender.
std::string Same(const std::string& bytes) {
    return bytes;
}

// Fields in order: name, forge, score over the honest height, limit, status, codes and, where
// needed, the earlier sender. Reencoded cases change a field of the recording, while Truncated and
// Extended cut or add raw bytes. In RecordedHeightRaisedWithTheClaim both the recorded height and
// the claim go up by 500, so they agree with each other and only the replay can tell them apart
// from the truth.
INSTANTIATE_TEST_SUITE_P(
    Real, ForgedRun,
    ::testing::Values(
        Forgery{"ClaimsMoreThanItReplaysTo", Same, 50, {}, 422, {"height_mismatch"}},
        Forgery{"ClaimsLessThanItReplaysTo", Same, -1, {}, 422, {"height_mismatch"}},
        Forgery{"RecordedHeightRaisedWithTheClaim",
                [](const std::string& b) { return Reencoded(b, [](auto& r) { r.heightReached += 500; }); },
                500,
                {},
                422,
                {"height_mismatch"}},
        Forgery{"InputSteeredOtherwise",
                [](const std::string& b) { return SteeredOtherwise(b, 100); },
                0,
                {},
                422,
                {"height_mismatch"}},
        Forgery{"AByteOfTheInputChanged",
                // In the input itself: the file keeps it packed, and its last part is the ghost's
                // track, which only draws.
                [](const std::string& b) {
                    // Picks the byte two thirds of the way in, index 600 of 900 for instance. XOR
                    // with a value other than zero changes whatever byte stands there, so the case
                    // cannot turn into the honest run.
                    return Reencoded(b, [](auto& r) { r.input[r.input.size() * 2 / 3] ^= 0x5a; });
                },
                0,
                {},
                422,
                {"damaged_run", "height_mismatch"}},
        Forgery{"StartedOutsideARun",
                [](const std::string& b) { return Reencoded(b, [](auto& r) { r.start.scene = "sc_menu"; }); },
                0,
                {},
                422,
                {"damaged_run"}},
        Forgery{
            "StartedInASceneTheGameLacks",
            [](const std::string& b) { return Reencoded(b, [](auto& r) { r.start.scene = "sc_nowhere"; }); },
            0,
            {},
            422,
            {"damaged_run"}},
        Forgery{"FromAnotherVersion",
                [](const std::string& b) {
                    // The hashes of code and assets are left alone, so the version by itself must
                    // bring about the refusal.
                    return Reencoded(b, [](auto& r) { r.start.build.gameVersion = "0.0.1"; });
                },
                0,
                {},
                422,
                {"version_mismatch"}},
        Forgery{
            "WithOtherAssets",
            [](const std::string& b) { return Reencoded(b, [](auto& r) { r.start.build.assetsHash ^= 1; }); },
            0,
            {},
            422,
            {"assets_mismatch"}},
        Forgery{
            "FromAnotherBuild",
            [](const std::string& b) { return Reencoded(b, [](auto& r) { r.start.build.codeHash ^= 1; }); },
            0,
            {},
            422,
            {"build_mismatch"}},
        Forgery{"Truncated",
                [](const std::string& b) { return b.substr(0, b.size() - 7); },
                0,
                {},
                422,
                {"damaged_run"}},
        Forgery{"Extended", [](const std::string& b) { return b + "more"; }, 0, {}, 422, {"damaged_run"}},
        Forgery{
            "LongerThanTheFrameLimit", Same, 0, [](auto& c) { c.maxRunFrames = 500; }, 422, {"run_too_long"}},
        Forgery{
            "LargerThanTheByteLimit", Same, 0, [](auto& c) { c.maxRunBytes = 256; }, 422, {"run_too_long"}},
        Forgery{
            "SlowerThanTheTimeLimit", Same, 0, [](auto& c) { c.seconds = 0.01; }, 422, {"replay_timeout"}},
        Forgery{"SentFirstByAnotherPlayer", Same, 0, {}, 409, {"run_already_claimed"}, true},
        // What only draws is no play of one's own: the copy replays, and is still the first sender's.
        Forgery{"OnlyItsGhostChangedAfterAnotherSentIt",
                [](const std::string& b) { return WithAnotherGhost(b); },
                0,
                {},
                409,
                {"run_already_claimed"},
                true}),
    [](const auto& info) { return ParamName(info.param.name); });

struct Misbehaviour {
    std::string name;
    std::string what;  // the stand-in's run file
    int status;
    std::string code;
};

class MisbehavingVerifier : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(MisbehavingVerifier, EndsInARefusalAndTheServerServesOn) {
    const Misbehaviour& m = GetParam();
    if (m.code == "replay_out_of_memory" && !server::CanLimitMemory())
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit";
    server::VerifierConfig config = Config(StandIn());
    // Short, so that the hanging and spinning cases end soon; the bound of ten seconds below
    // leaves a wide margin over it.
    config.seconds = 1.5;
    config.memoryMb = 128;
    VerifiedServer server(config);
    // Taken after the server is up, so that only the submission is timed.
    const auto started = std::chrono::steady_clock::now();
    const Reply reply = server.Submit(10, m.what);
    EXPECT_EQ(reply.status, m.status) << reply.body.dump();
    EXPECT_EQ(reply.ErrorCode(), m.code) << reply.body.dump();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "held to its limits";
    server.ExpectServing();
}

// Running out of time or memory, or ending without a height, is answered as the run's fault with
// 422. A crash, or output the server cannot use, is answered as its own failure with 500.
INSTANTIATE_TEST_SUITE_P(StandIn, MisbehavingVerifier,
                         ::testing::Values(Misbehaviour{"Hangs", "hang", 422, "replay_timeout"},
                                           Misbehaviour{"Spins", "spin", 422, "replay_timeout"},
                                           Misbehaviour{"EatsMemory", "eat", 422, "replay_out_of_memory"},
                                           Misbehaviour{"SaysTooMuch", "spew", 500, "replay_failed"},
                                           Misbehaviour{"SaysNonsense", "garbage", 500, "replay_failed"},
                                           Misbehaviour{"Crashes", "crash", 500, "replay_failed"},
                                           Misbehaviour{"EndsWithNoHeight", "noheight", 422, "damaged_run"},
                                           // Without it the run could not be told from its copies.
                                           Misbehaviour{"NamesNoPlay", "nodigest", 500, "replay_failed"}),
                         [](const auto& info) { return ParamName(info.param.name); });

// With one worker and a queue of one, two submissions fill the verifier. Each hanging run holds
// its place until the limit of 1.5 seconds, which gives the third time to arrive and be refused.
TEST(ReplayVerifier, PastItsWorkersAndQueueTurnsRunsAwayAsBusy) {
    server::VerifierConfig config = Config(StandIn());
    config.workers = 1;
    config.queue = 1;
    config.seconds = 1.5;
    VerifiedServer server(config);
    // One replay runs, one waits for it; a third finds no room.
    auto hang = [&](const std::string& device) {
        // The async policy is needed: a deferred call would not post until get(), and no worker
        // would be taken. The device is captured by value because the thread may outlive the
        // caller's string. The futures are declared after the server and wait for their threads
        // when destroyed, so the server outlives both.
        return std::async(std::launch::async, [&server, device] {
            ServiceClient other = server.NewClient();
            return other.Post("/v1/scores", json{{"score", 1}, {"run", Base64("hang")}},
                              SignIn(other, device));
        });
    };
    auto running = hang("verified-device-key-2");
    // Lets the first run reach the worker before the second is sent. With the second pause the
    // third goes out at about 600 ms, while the first still has most of a second to hang.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto waiting = hang("verified-device-key-3");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Reply busy = server.Submit(1, "hang");
    EXPECT_EQ(busy.status, 503) << busy.body.dump();
    EXPECT_EQ(busy.ErrorCode(), "verifier_busy");
    EXPECT_EQ(running.get().ErrorCode(), "replay_timeout");
    EXPECT_EQ(waiting.get().ErrorCode(), "replay_timeout") << "the waiting one had its turn";
    server.ExpectServing();
}

TEST(ReplayVerifier, WithoutARunnableVerifierTheServerDoesNotStart) {
    // Each binary with the text its error must contain: a path that does not exist is named, and a
    // program that starts but exits with failure is reported as one that cannot run.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/nonexistent/quarnwick-verify", "/nonexistent/quarnwick-verify"}, {"/bin/false", "cannot run"}};
    for (const auto& [binary, said] : cases) {
        try {
            // Making the verifier is what must throw, before any server is built on it. An
            // exception of a type other than runtime_error escapes the handler and fails the test
            // too.
            server::MakeReplayVerifier(Config(binary), {});
            ADD_FAILURE() << binary << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line: " << e.what();
        }
    }
    try {
        // With no binary configured the listed places are tried, and the error must name them in
        // order, joined by a comma.
        server::MakeReplayVerifier(Config(""), {"/nowhere/a", "/nowhere/b"});
        ADD_FAILURE() << "no verifier was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nowhere/a, /nowhere/b"), std::string::npos) << e.what();
    }
}

TEST(ReplayVerifierConfig, ReadsItsKeysAndNamesTheBadOne) {
    const TempDir dir;
    const auto good =
        dir.Write("good.json", R"({"verifier": {"binary": "/opt/qw/quarnwick-verify", "workers": 3,
        "queue": 5, "seconds": 2.5, "memoryMb": 256, "maxRunFrames": 9000, "maxRunBytes": 100000}})");
    // Every key differs from the others in value, so a key read into the wrong field would show.
    const auto config = server::ConfigFromArguments({"--config", good.string()}).verifier;
    EXPECT_EQ(config.binary, "/opt/qw/quarnwick-verify");
    EXPECT_EQ(config.workers, 3);
    EXPECT_EQ(config.queue, 5);
    EXPECT_EQ(config.seconds, 2.5);
    EXPECT_EQ(config.memoryMb, 256);
    EXPECT_EQ(config.maxRunFrames, 9000);
    EXPECT_EQ(config.maxRunBytes, 100000);
    // The binary can also be given on the command line, without a configuration file.
    EXPECT_EQ(server::ConfigFromArguments({"--verifier", "/x/v"}).verifier.binary, "/x/v");

    // Each text breaks one value, and the error must contain the string beside it. For a value of
    // the wrong type just the key is looked for, without the "verifier." before it.
    const std::vector<std::pair<std::string, std::string>> bad{
        {R"({"verifier": []})", "verifier"},
        {R"({"verifier": {"seconds": 0}})", "verifier.seconds"},
        {R"({"verifier": {"seconds": "ten"}})", "seconds"},
        {R"({"verifier": {"workers": -1}})", "verifier.workers"},
        {R"({"verifier": {"memoryMb": -5}})", "verifier.memoryMb"},
        {R"({"verifier": {"maxRunFrames": 0}})", "verifier.maxRunFrames"},
        {R"({"verifier": {"maxRunBytes": 1}})", "verifier.maxRunBytes"}};
    for (const auto& [text, field] : bad) {
        const auto file = dir.Write("bad.json", text);
        try {
            server::ConfigFromArguments({"--config", file.string()});
            ADD_FAILURE() << text << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << text << ": " << e.what();
        }
    }
}

// Installed and moved away, the server finds its verifier and the verifier the game's assets.
TEST(ReplayVerifier, InstalledServerChecksRunsWithoutTheSourceTree) {
    const RecordedRun& run = HonestRun();
    const TempDir temp;
    // Installs into one folder and renames it below, so a path fixed at install time would no
    // longer lead anywhere.
    const auto install = RunCommand("'" + std::string(QW_CMAKE_COMMAND) + "' --install '" + QW_BUILD_TREE +
                                    "' --prefix '" + (temp.path() / "staging").string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    const fs::path prefix = temp.path() / "moved";
    fs::rename(temp.path() / "staging", prefix);
    // The shell says its pid, then becomes the server.
    const std::string command = "cd '" + temp.path().string() +
                                "' && echo $$ && exec env -u QUARNWICK_ASSETS '" +
                                (prefix / "bin" / "quarnwick-services").string() +
                                "' --listen 127.0.0.1:0 --database sqlite:services.db 2>&1";
    // The exec keeps the pid that the shell printed, through env and on to the server, so the
    // signal below reaches the server itself. QUARNWICK_ASSETS is unset so that it cannot point to
    // assets elsewhere, and the cd puts services.db in the temp folder.
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[512];
    std::string said;
    pid_t pid = 0;
    int port = 0;
    // The pid comes first, then the server's own line. Port 0 asks for any free port, so the real
    // one is known only from that line.
    if (fgets(line, sizeof line, out)) pid = std::atoi(line);
    if (fgets(line, sizeof line, out)) said = line;
    if (const auto at = said.find("127.0.0.1:"); at != std::string::npos)
        port = std::atoi(said.c_str() + at + 10);
    ASSERT_GT(port, 0) << said;
    EXPECT_NE(said.find("replays runs of version " + std::string(QW_VERSION)), std::string::npos) << said;
    EXPECT_NE(said.find("by " + (prefix / "bin" / "quarnwick-verify").string()), std::string::npos)
        << "its own verifier, not the build tree's: " << said;

    ServiceClient client(port);
    const Reply reply = client.Post("/v1/scores", json{{"score", run.height}, {"run", Base64(run.bytes)}},
                                    SignIn(client, "installed-device-key"));
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // Has to come before pclose, which waits for the process to end. A result of 0 means the
    // server exited by itself with code 0; death by the signal would give another value.
    kill(pid, SIGTERM);
    EXPECT_EQ(pclose(out), 0);
}

}  // namespace
}  // namespace qw::test
