// The whole binary, as a player meets it: launch to the first drawn frame of the run scene, the
// resident memory of a run, and a headless autoplay hour (108,000 frames).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    double seconds = 0;
    double maxResidentMb = 0;
    int status = -1;
};

// Runs the game binary headless on a fresh data folder and waits for it.
ChildRun RunGame(std::vector<std::string> args) {
    const fs::path data = fs::temp_directory_path() / ("qw-launch-" + std::to_string(getpid()));
    fs::remove_all(data);
    args.insert(args.begin(), {QW_BINARY, "--headless", "--data-dir", data.string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet child: the benchmark's own output is the table.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return run;
}

void Report(benchmark::State& state, const ChildRun& run) {
    if (run.status != 0) state.SkipWithError("the game exited with an error");
    state.counters["max_resident_MB"] = run.maxResidentMb;
}

void BM_LaunchToFirstDrawnFrame(benchmark::State& state) {
    const auto shot =
        (fs::temp_directory_path() / ("qw-launch-" + std::to_string(getpid()) + ".png")).string();
    ChildRun run;
    for (auto _ : state) {
        run = RunGame({"--scene", "sc_inGame", "--frames", "1", "--screenshot", shot});
        state.SetIterationTime(run.seconds);
    }
    fs::remove(shot);
    Report(state, run);
}
BENCHMARK(BM_LaunchToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResidentMemoryOfARun(benchmark::State& state) {
    ChildRun run;
    for (auto _ : state) {
        run = RunGame({"--scene", "sc_inGame", "--autoplay", "--seed", "2", "--frames", "9000"});
        state.SetIterationTime(run.seconds);
    }
    Report(state, run);
}
BENCHMARK(BM_ResidentMemoryOfARun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessAutoplayHour(benchmark::State& state) {
    ChildRun run;
    for (auto _ : state) {
        run = RunGame({"--scene", "sc_inGame", "--autoplay", "--seed", "1", "--frames", "108000"});
        state.SetIterationTime(run.seconds);
    }
    Report(state, run);
}
BENCHMARK(BM_HeadlessAutoplayHour)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
