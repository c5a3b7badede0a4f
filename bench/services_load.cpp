// Many simulated players against the game-services server on loopback: sign in, submit, read.
// Prints requests/s, p99 latency and verifier checks/s per core; asserts nothing about speed.
// Then has players submit a five-minute run the game really recorded, each replayed by the real
// verifier, and prints the replays checked per second per core.
// Then kills the server (SIGKILL) in the middle of a load, starts it again on the same database,
// has every player resend what was not acknowledged (as the game's offline queue does), and checks
// that no acknowledged run was lost and none was counted twice. Bounded in count and time.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "api.hpp"
#include "app/register_types.hpp"
#include "http_server.hpp"
#include "replay/ghost_track.hpp"
#include "replay/run_file.hpp"
#include "replay_verifier.hpp"

namespace {

using namespace std::chrono;
using qw::server::Verdict;

constexpr int kPlayers = 1000;
constexpr int kThreads = 8;
constexpr int kRequestsPerPlayer = 6;  // bounds the count: 6000 requests at most a phase
constexpr auto kPhaseLimit = seconds(20);
constexpr int kRealReplays = 50;      // bounds the real verifier's phase
constexpr int kRealRunFrames = 9000;  // five minutes of play

// Stands in for the replay: a run "height=N;..." replays to N.
class WordVerifier final : public qw::server::RunVerifier {
  public:
    Verdict Verify(std::string_view run) override {
        ++checks;
        Verdict v;
        v.accepted = true;
        v.height = std::stoll(std::string(run.substr(7, run.find(';') - 7)));
        return v;
    }
    std::atomic<long> checks{0};
};

std::string Base64(std::string_view bytes) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = unsigned((unsigned char)bytes[i]) << 16 |
                           unsigned((unsigned char)bytes[i + 1]) << 8 | unsigned((unsigned char)bytes[i + 2]);
        for (int s : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned v = unsigned((unsigned char)bytes[i]) << 16;
        if (left == 2) v |= unsigned((unsigned char)bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

qw::server::Limits Roomy() {
    qw::server::Limits l;
    l.perAddressPerSecond = l.perDevicePerSecond = l.perAddressBurst = l.perDeviceBurst = 1e9;
    return l;
}

// A server in a child process, so that it can be killed; the port comes back through a pipe.
struct ChildServer {
    pid_t pid = -1;
    int port = 0;
};

ChildServer StartChild(const std::string& database) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto store = qw::server::OpenStore("sqlite:" + database);
        WordVerifier verifier;
        qw::server::Api api(Roomy(), *store, verifier);
        qw::server::ServerConfig config;
        config.port = 0;
        qw::server::HttpServer http(api, config);
        const int port = http.Bind();
        if (write(fds[1], &port, sizeof port) != sizeof port) _exit(1);
        close(fds[1]);
        http.Serve();
        _exit(0);
    }
    close(fds[1]);
    ChildServer child{pid, 0};
    if (read(fds[0], &child.port, sizeof child.port) != sizeof child.port) std::exit(1);
    close(fds[0]);
    httplib::Client probe("127.0.0.1", child.port);
    for (int i = 0; i < 400 && !probe.Get("/v1/health"); ++i) std::this_thread::sleep_for(milliseconds(5));
    return child;
}

struct Run {
    int player;
    long height;
    std::string body;
    bool acknowledged = false;
};

struct Player {
    std::string token;
    std::vector<Run> runs;
};

// One phase of load: each thread plays its share of players; stops at the count or the time limit,
// or when stop is set. Returns latencies in microseconds of the reads and the submits that were answered.
struct Latencies {
    std::vector<long> reads, submits;
};

Latencies Load(int port, std::vector<Player>& players, const std::atomic<bool>& stop) {
    std::mutex mutex;
    Latencies latencies;
    const auto deadline = steady_clock::now() + kPhaseLimit;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(1);
            client.set_read_timeout(2);
            Latencies mine;
            auto timed = [&](std::vector<long>& into, auto&& request) {
                const auto start = steady_clock::now();
                auto result = request();
                if (result) into.push_back(duration_cast<microseconds>(steady_clock::now() - start).count());
                return result;
            };
            for (int step = 0; step < kRequestsPerPlayer && !stop && steady_clock::now() < deadline; ++step) {
                for (int p = t; p < kPlayers && !stop; p += kThreads) {
                    Player& player = players[p];
                    const httplib::Headers auth{{"Authorization", "Bearer " + player.token}};
                    if (step % 3 == 0) {
                        Run& run = player.runs.emplace_back();
                        run.player = p;
                        run.height = 10 + (step * 7919 + p * 104729) % 5000;
                        const std::string file = "height=" + std::to_string(run.height) + ";" +
                                                 std::to_string(p) + "/" + std::to_string(step);
                        run.body = nlohmann::json{{"score", run.height}, {"run", Base64(file)}}.dump();
                        auto r = timed(mine.submits, [&] {
                            return client.Post("/v1/scores", auth, run.body, "application/json");
                        });
                        run.acknowledged = r && r->status == 200;
                    } else if (step % 3 == 1) {
                        timed(mine.reads, [&] { return client.Get("/v1/leaderboard?top=10"); });
                    } else {
                        timed(mine.reads, [&] { return client.Get("/v1/leaderboard/around?range=3", auth); });
                    }
                }
            }
            std::lock_guard lock(mutex);
            latencies.reads.insert(latencies.reads.end(), mine.reads.begin(), mine.reads.end());
            latencies.submits.insert(latencies.submits.end(), mine.submits.begin(), mine.submits.end());
        });
    }
    for (auto& thread : threads) thread.join();
    return latencies;
}

void SignInAll(int port, std::vector<Player>& players) {
    httplib::Client client("127.0.0.1", port);
    for (int p = 0; p < kPlayers; ++p) {
        const auto body = nlohmann::json{{"deviceKey", "load-device-key-" + std::to_string(p)},
                                         {"name", "Load " + std::to_string(p)}};
        auto r = client.Post("/v1/session", body.dump(), "application/json");
        if (!r || r->status != 200) {
            std::fprintf(stderr, "sign-in failed\n");
            std::exit(1);
        }
        players[p].token = nlohmann::json::parse(r->body)["token"];
    }
}

long Count(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

// A run of the built game, recorded headless by its bot: its file and its height.
std::pair<std::string, long> RecordRun(const std::filesystem::path& folder) {
    const auto data = folder / "recorded";
    const std::string command = std::string("'") + QW_BINARY +
                                "' --headless --scene sc_inGame --autoplay --frames " +
                                std::to_string(kRealRunFrames) + " --seed 5 --report --data-dir '" +
                                data.string() + "' > '" + (folder / "report.txt").string() + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "services_load: the game could not record a run\n");
        std::exit(1);
    }
    std::ifstream report(folder / "report.txt");
    std::string line, last;
    while (std::getline(report, line))
        if (!line.empty() && line[0] == '{') last = line;
    std::ifstream run(data / "runs" / "best.qwrun", std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(run), {}),
            nlohmann::json::parse(last)["score"].get<long>()};
}

// The run with a ghost track of its own, made from n: another file of the same play.
std::string WithGhost(const std::string& bytes, int n) {
    qw::replay::RunFile run = qw::replay::DecodeRunFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    qw::replay::GhostTrack ghost;
    for (std::uint64_t frame = 1; frame <= run.frames; ++frame)
        ghost.AddFrame(frame, {static_cast<float>(n), static_cast<float>(frame) * 0.05f});
    run.track = ghost.Encode();
    const std::vector<std::uint8_t> out = qw::replay::EncodeRunFile(run);
    return {out.begin(), out.end()};
}

// Players submitting one real run at once, each replayed by quarnwick-verify.
void RealReplays(const std::filesystem::path& folder) {
    const auto [run, height] = RecordRun(folder);
    qw::app::RegisterAllTypes();  // the run's decoder checks its calls against the game's components
    qw::server::VerifierConfig verifierConfig;
    verifierConfig.binary = QW_VERIFIER;
    verifierConfig.queue = kRealReplays;
    auto verifier = qw::server::MakeReplayVerifier(verifierConfig, {});
    auto store = qw::server::OpenStore("sqlite:" + (folder / "replays.db").string());
    qw::server::Api api(Roomy(), *store, *verifier);
    qw::server::ServerConfig config;
    config.port = 0;
    config.threads = verifier->workers() + 4;
    qw::server::HttpServer http(api, config);
    const int port = http.Bind();
    std::thread serving([&] { http.Serve(); });

    std::vector<Player> players(kRealReplays);
    {
        httplib::Client client("127.0.0.1", port);
        for (int p = 0; p < kRealReplays; ++p) {
            const auto body = nlohmann::json{{"deviceKey", "replay-device-key-" + std::to_string(p)}};
            auto r = client.Post("/v1/session", body.dump(), "application/json");
            if (r && r->status == 200) players[p].token = nlohmann::json::parse(r->body)["token"];
        }
    }
    // Each player sends the run in a file of its own (another ghost track), so that each is replayed:
    // the first owns the play, and the others are refused as its copies once their replay is done.
    std::vector<std::string> bodies;
    for (int p = 0; p < kRealReplays; ++p)
        bodies.push_back(nlohmann::json{{"score", height}, {"run", Base64(WithGhost(run, p))}}.dump());
    // One at a time first: what a replay costs on a core of its own.
    std::vector<double> alone;
    for (int i = 0; i < 3; ++i) {
        const auto sent = steady_clock::now();
        if (!verifier->Verify(run).accepted)
            std::fprintf(stderr, "services_load: the recorded run was refused\n");
        alone.push_back(duration<double>(steady_clock::now() - sent).count());
    }
    std::sort(alone.begin(), alone.end());
    std::printf("services_load: one replay of a %d-frame run checked in %.3f s (median of 3, alone)\n",
                kRealRunFrames, alone[1]);
    std::atomic<int> next{0}, accepted{0}, copies{0};
    std::mutex mutex;
    std::vector<long> latencies;
    const auto start = steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < verifier->workers(); ++t) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(60);
            for (int p = next++; p < kRealReplays; p = next++) {
                const auto sent = steady_clock::now();
                auto r = client.Post("/v1/scores", {{"Authorization", "Bearer " + players[p].token}},
                                     bodies[p], "application/json");
                const long micros = duration_cast<microseconds>(steady_clock::now() - sent).count();
                accepted += r && r->status == 200;
                copies += r && r->status == 409;
                std::lock_guard lock(mutex);
                latencies.push_back(micros);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const double secs = duration<double>(steady_clock::now() - start).count();
    http.Stop();
    serving.join();
    std::sort(latencies.begin(), latencies.end());
    const int cores = qw::server::UsableCores();
    std::printf(
        "services_load: %d real replays of a %d-frame run (%zu bytes, height %ld), %d accepted and %d "
        "refused "
        "as its copies, in %.2f s on "
        "%d "
        "workers: %.2f replays checked/s per core (%d cores), median submit %.0f ms, slowest %.0f ms\n",
        kRealReplays, kRealRunFrames, run.size(), height, accepted.load(), copies.load(), secs,
        verifier->workers(), kRealReplays / secs / cores, cores,
        latencies.empty() ? 0.0 : latencies[latencies.size() / 2] / 1000.0,
        latencies.empty() ? 0.0 : latencies.back() / 1000.0);
}

}  // namespace

int main() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("qw_services_load_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string database = (folder / "load.db").string();
    std::vector<Player> players(kPlayers);

    // Throughput, in process, for the verifier's count.
    {
        auto store = qw::server::OpenStore("sqlite:" + (folder / "throughput.db").string());
        WordVerifier verifier;
        qw::server::Api api(Roomy(), *store, verifier);
        qw::server::ServerConfig config;
        config.port = 0;
        qw::server::HttpServer http(api, config);
        const int port = http.Bind();
        std::thread serving([&] { http.Serve(); });
        SignInAll(port, players);
        std::atomic<bool> stop{false};
        const auto start = steady_clock::now();
        auto latencies = Load(port, players, stop);
        const double secs = duration<double>(steady_clock::now() - start).count();
        auto p99 = [](std::vector<long>& v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() * 99 / 100] / 1000.0;
        };
        const std::size_t count = latencies.reads.size() + latencies.submits.size();
        const int cores = qw::server::UsableCores();
        std::printf(
            "services_load: %d players, %zu requests in %.2f s: %.0f requests/s; p99 %.2f ms for reads, %.2f "
            "ms "
            "for submits; %.0f run checks/s per core (stand-in verifier, %d cores)\n",
            kPlayers, count, secs, count / secs, p99(latencies.reads), p99(latencies.submits),
            verifier.checks / secs / cores, cores);
        http.Stop();
        serving.join();
    }

    RealReplays(folder);

    // A kill in the middle, then a restart and the resend.
    players.assign(kPlayers, {});
    ChildServer child = StartChild(database);
    SignInAll(child.port, players);
    std::atomic<bool> stop{false};
    std::thread killer([&] {
        std::this_thread::sleep_for(milliseconds(300));
        kill(child.pid, SIGKILL);
        stop = true;
    });
    Load(child.port, players, stop);
    killer.join();
    waitpid(child.pid, nullptr, 0);

    child = StartChild(database);
    long resent = 0;
    {
        httplib::Client client("127.0.0.1", child.port);
        for (auto& player : players) {
            // Old tokens survive the restart: sessions are in the database.
            const httplib::Headers auth{{"Authorization", "Bearer " + player.token}};
            for (auto& run : player.runs) {
                if (run.acknowledged) continue;
                auto r = client.Post("/v1/scores", auth, run.body, "application/json");
                run.acknowledged = r && r->status == 200;
                ++resent;
            }
        }
    }
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);

    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    long sent = 0;
    long unacknowledged = 0;
    long wrongBest = 0;
    for (int p = 0; p < kPlayers; ++p) {
        long best = 0;
        for (const auto& run : players[p].runs) {
            ++sent;
            unacknowledged += !run.acknowledged;
            best = std::max(best, run.height);
        }
        const std::string sql =
            "SELECT COALESCE((SELECT height FROM best b JOIN players q ON q.id = b.player_id "
            "WHERE q.name = 'Load " +
            std::to_string(p) + "'), 0)";
        wrongBest += Count(db, sql.c_str()) != best;
    }
    const long kept = Count(db, "SELECT COUNT(*) FROM runs");
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
    std::printf(
        "services_load: killed mid-load: %ld runs sent, %ld resent after restart, %ld kept, "
        "%ld never acknowledged, %ld players with a wrong best\n",
        sent, resent, kept, unacknowledged, wrongBest);
    const bool ok = kept == sent && unacknowledged == 0 && wrongBest == 0;
    std::printf("services_load: %s\n", ok ? "nothing lost or doubled" : "LOST OR DOUBLED RUNS");
    return ok ? 0 : 1;
}
