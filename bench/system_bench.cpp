// Costs of the small system services on the paths a frame may take: a preference write (a carrot picked up),
// a read, a log line, a random draw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/system/random.hpp"

namespace {

// The process id keeps two runs at the same time out of each other's database.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("qw-bench-prefs-" + std::to_string(getpid()));
}

void BM_PrefsSetInt(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    {
        // The inner scope destroys the store before its folder is removed below.
        qw::PreferencesStore store;
        store.Open(BenchFolder() / "prefs.sqlite");
        int i = 0;
        // The value grows by one each time, so no write repeats what is already stored.
        for (auto _ : state) store.SetInt("ppCarrots", ++i);
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    {
        qw::PreferencesStore store;
        store.Open(BenchFolder() / "prefs.sqlite");
        // Stored once outside the loop, so the timed reads find an existing key.
        store.SetInt("ppCarrots", 5);
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("ppCarrots"));
    }
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_PrefsGetInt);

void BM_DebugLog(benchmark::State& state) {
    qw::Debug::SetEcho(false);
    for (auto _ : state) qw::Debug::Log("a log line of a typical length for the ring");
}
BENCHMARK(BM_DebugLog);

void BM_RandomRange(benchmark::State& state) {
    // A fixed seed makes each run draw the same sequence.
    qw::Random::InitState(1);
    for (auto _ : state) {
        // One integer and one float draw per iteration: the reported time is that of the pair.
        benchmark::DoNotOptimize(qw::Random::Range(0, 100));
        benchmark::DoNotOptimize(qw::Random::Range(-1.0f, 1.0f));
    }
}
BENCHMARK(BM_RandomRange);

}  // namespace

BENCHMARK_MAIN();
