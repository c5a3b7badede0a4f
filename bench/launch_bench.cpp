// The whole binary, as a player meets it: launch to the first drawn frame of the run scene (cold,
// with no rendered sounds kept yet, and warm; headless, and in a window when there is a display),
// the resident memory of a run, and a headless autoplay hour (108,000 frames).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    double seconds = 0;
    double maxResidentMb = 0;
    int status = -1;
    std::string output;  // what it printed on stdout
};

fs::path TempPath(const std::string& what) {
    return fs::temp_directory_path() / ("qw-launch-" + std::to_string(getpid()) + "-" + what);
}

struct RunSetup {
    bool headless = true;
    fs::path cache;  // where rendered sounds are kept; empty: inside the run's fresh data folder
};

// Runs the game binary on a fresh data folder and waits for it.
ChildRun RunGame(std::vector<std::string> args, const RunSetup& setup = {}) {
    const fs::path data = TempPath("data");
    fs::remove_all(data);
    args.insert(args.begin(), {"--data-dir", data.string()});
    if (setup.headless) args.insert(args.begin(), "--headless");
    args.insert(args.begin(), QW_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    ChildRun run;
    if (pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet child: the benchmark's own output is the table; stdout comes back for the report.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        if (!setup.cache.empty()) setenv("QUARNWICK_CACHE_DIR", setup.cache.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return run;
}

// The report's launch_ms: from the game's own start to the end of its first drawn frame.
double LaunchMillis(const ChildRun& run) {
    const auto line = run.output.rfind("{\"");
    if (line == std::string::npos) return -1;
    const auto report = nlohmann::json::parse(run.output.substr(line), nullptr, false);
    return report.is_object() && report.contains("launch_ms") ? report["launch_ms"].get<double>() : -1;
}

void Report(benchmark::State& state, const ChildRun& run) {
    if (run.status != 0) state.SkipWithError("the game exited with an error");
    state.counters["max_resident_MB"] = run.maxResidentMb;
}

// Iteration time is the game's own launch_ms; "process_ms" adds the loader before it and the
// exit after the frame, as seen from here. Cold: every launch renders the sounds. Warm: they are
// read back from a cache folder that one launch before the timing filled.
void BM_LaunchToFirstDrawnFrame(benchmark::State& state, bool warm, bool headless) {
    if (!headless && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::vector<std::string> args = {"--scene", "sc_inGame", "--frames", "1", "--report"};
    const fs::path cache = TempPath("cache");
    fs::remove_all(cache);
    RunSetup setup{.headless = headless, .cache = warm ? cache : fs::path()};
    if (warm) RunGame(args, setup);
    ChildRun run;
    double processMs = 0;
    for (auto _ : state) {
        run = RunGame(args, setup);
        const double launch = LaunchMillis(run);
        if (launch < 0) {
            state.SkipWithError("no launch_ms in the report");
            break;
        }
        state.SetIterationTime(launch / 1000.0);
        processMs += run.seconds * 1000.0;
    }
    fs::remove_all(cache);
    Report(state, run);
    state.counters["process_ms"] = benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_LaunchToFirstDrawnFrame, cold_headless, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LaunchToFirstDrawnFrame, warm_headless, true, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LaunchToFirstDrawnFrame, cold_window, false, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LaunchToFirstDrawnFrame, warm_window, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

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
