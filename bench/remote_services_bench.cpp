// What the remote game-services provider costs the game's thread: its pump every frame while the
// server cannot be reached (it must allocate nothing), and the report of a score with a run of five
// minutes (the run file made from the recorder, and its place in the outbox).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/allocation_count.hpp"
#include "platform/sdk/http_exchange.hpp"
#include "platform/sdk/remote_game_services.hpp"
#include "platform/system/log.hpp"

namespace {

namespace fs = std::filesystem;

class SizedRun final : public qw::ScoreRun {
  public:
    explicit SizedRun(std::size_t bytes) : bytes_(bytes, std::uint8_t{7}) {}
    std::vector<std::uint8_t> RunFileBytes() const override { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Port 1 on loopback: nothing listens, as with a server that is down.
std::unique_ptr<qw::RemoteGameServices> Provider(const fs::path& dir) {
    fs::remove_all(dir);
    qw::RemoteGameServicesOptions options;
    options.url = "http://127.0.0.1:1";
    options.displayName = "Bench";
    options.leaderboards = {{"board", "Highest Hops"}};
    options.achievements = {{"qw_ach", "A", 0, ""}};
    auto services = std::make_unique<qw::RemoteGameServices>(dir / "remote-services.sqlite", options,
                                                             qw::MakeHttpExchange({options.url, 1, 1, 32}));
    services->Activate();
    return services;
}

void BM_RemotePumpOffline(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / "qw_bench_remote_pump";
    auto services = Provider(dir);
    services->ReportScore(120, "board", SizedRun(20'000), nullptr);
    // The first attempt fails and the queue waits: the frames after it are the steady ones.
    for (int i = 0; i < 200; ++i) services->Pump();
    const auto allocsBefore = qw::app::HeapAllocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        services->Pump();
        services->ReportProgress("qw_ach", 100, nullptr);  // reported every frame, as the height unlocks are
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(qw::app::HeapAllocations() - allocsBefore) / static_cast<double>(frames);
    services.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RemotePumpOffline);

void BM_RemoteReportScore(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / "qw_bench_remote_score";
    auto services = Provider(dir);
    // A five-minute run's file is about 25 KB.
    const SizedRun run(25'000);
    std::int64_t score = 0;
    for (auto _ : state) {
        services->ReportScore(++score, "board", run, nullptr);
        services->Pump();
    }
    services.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RemoteReportScore)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
