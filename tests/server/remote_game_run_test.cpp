// The game itself with the remote provider: against a closed port it plays on and queues each score
// with a run that replays to it; against a real server, whose verifier replays that run, the score
// counts and the shared board opens from the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_binary.hpp"
#include "platform/sdk/remote_outbox.hpp"
#include "replay_verifier.hpp"
#include "server/running_server.hpp"
#include "support/build_paths.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The bunny stops launching at frame 900 and falls into the water; the dialog is declined.
constexpr const char* kFall =
    R"({"steps": [{"frame": 900, "set": {"target": "#scr_player", "component": "scr_player",
                                          "field": "speedLaunchY", "value": 0}}]})";

BinaryRun RunWithServer(const std::string& url, const std::string& args) {
    return RunCommand("QUARNWICK_SERVICES='" + url + "' '" + QW_BINARY + "' --headless " + args);
}

TEST(RemoteGameRun, WithTheServerDownPlaysOnAndQueuesEachScoreWithARunThatReplaysToIt) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.Write("fall.json", kFall);
    // Port 1 on loopback: nothing listens there.
    const BinaryRun run =
        RunWithServer("http://127.0.0.1:1", "--data-dir '" + data.string() +
                                                "' --scene sc_inGame --autoplay --autoplay-continue "
                                                "decline --seed 2 --frames 2400 --report --script '" +
                                                script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const json report = LastJsonLine(run.output);
    EXPECT_EQ(report["frames"], 2400);
    ASSERT_EQ(report["falls"], 1);

    RemoteOutbox outbox(data / "remote-services.sqlite");
    ASSERT_EQ(outbox.ScoreCount(), 1u);
    const auto queued = outbox.OldestScore();
    EXPECT_EQ(queued->score, report["highScore"].get<std::int64_t>());
    const fs::path runFile = dir.path() / "queued.qwrun";
    std::ofstream(runFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(queued->run.data()),
               static_cast<std::streamsize>(queued->run.size()));
    const BinaryRun replay = RunBinary("--headless --replay '" + runFile.string() + "' --report");
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(LastJsonLine(replay.output)["score"], queued->score);
    EXPECT_EQ(LastJsonLine(replay.output)["mode"], "dead");
}

TEST(RemoteGameRun, AgainstARealServerTheScoreCountsByItsReplayAndTheBoardOpens) {
    RunningServer server;
    auto client = server.Client();
    ASSERT_EQ(SubmitHeight(client, SignIn(client, "seeded-device-key-hazel", "Hazel"), 5000, "h").status,
              200);
    // From here on each run is replayed by the real verifier, as a player's server does.
    server.Stop();
    server::VerifierConfig verifier;
    verifier.binary = (fs::path(QW_BINARY).parent_path() / "quarnwick-verify").string();
    verifier.workers = 2;
    verifier.seconds = 20;
    server.verifier = server::MakeReplayVerifier(verifier, {});
    server.Start();

    TempDir dir;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path data = dir.path() / "data";
    const fs::path fall = dir.Write("fall.json", kFall);
    const std::string common = "--data-dir '" + data.string() + "' --report";
    // A first launch through the logo signs in; then a run with a fall sends its score.
    ASSERT_EQ(RunWithServer(url, common + " --scene sc_logo --frames 120").status, 0);
    const BinaryRun played =
        RunWithServer(url, common +
                               " --scene sc_inGame --autoplay --autoplay-continue decline "
                               "--seed 2 --frames 2400 --script '" +
                               fall.string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    const std::int64_t height = LastJsonLine(played.output)["highScore"];
    // Headless frames outrun the network, and a replay in a slow (sanitizer) build may outlast the
    // client's wait: an answer not had when the run ends is had at a later launch, which sends the
    // score again (the server counts a run once).
    const std::string accepted = "score " + std::to_string(height) + " accepted";
    std::string said = played.output;
    json board = client.Get("/v1/leaderboard?top=5").body;
    for (int launch = 0; launch < 10 && (board.size() < 2 || said.find(accepted) == std::string::npos);
         ++launch) {
        said += RunWithServer(url, common + " --scene sc_logo --frames 600").output;
        board = client.Get("/v1/leaderboard?top=5").body;
    }
    ASSERT_EQ(board.size(), 2u) << said;
    EXPECT_EQ(board[1]["score"], height);
    EXPECT_NE(said.find(accepted), std::string::npos) << said;

    // The menu's leaderboard button opens the shared board, answered while the frames go on.
    const fs::path script = dir.Write(
        "board.json",
        json{{"steps",
              {{{"frame", 150},
                {"call",
                 {{"target", "#scr_services"}, {"component", "scr_services"}, {"method", "ShowLaderboard"}}}},
               {{"frame", 900}, {"dump", (dir.path() / "board.json.dump").string()}}}}}
            .dump());
    // Unpaced headless frames may end the launch before the board's answer is in: launch again.
    const std::string answered = "leaderboard screen qw_lb_highscores: best 5000 by Hazel";
    BinaryRun menu;
    for (int launch = 0; launch < 5 && menu.output.find(answered) == std::string::npos; ++launch) {
        menu =
            RunWithServer(url, common + " --scene sc_logo --frames 910 --script '" + script.string() + "'");
        ASSERT_EQ(menu.status, 0) << menu.output;
    }
    EXPECT_NE(menu.output.find("leaderboard screen qw_lb_highscores: loading"), std::string::npos);
    EXPECT_NE(menu.output.find(answered), std::string::npos);
    std::ifstream in(dir.path() / "board.json.dump");
    EXPECT_EQ(json::parse(in)["gameServicesScreen"], "leaderboard");
}

}  // namespace
}  // namespace qw::test
