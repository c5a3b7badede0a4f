// bench_table: runs every measurement of scripts/bench on a built release tree and prints one table.
//
//   bench_table [--repeat N] [--windowed-frames N] [--self-test]
//
// The game binary and the benchmark programs are the ones built beside this program. Each timed figure
// is the median of N runs (3 by default); the worst frame interval is the worst of them. Figures are
// printed, never asserted: it exits 0 when it measured, whatever the budgets say.
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "table/bench_table.hpp"
#include "table/child_process.hpp"
#include "table/virtual_display.hpp"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using qw::bench::Budget;
using qw::bench::Median;
using qw::bench::Row;

struct Args {
    int repeat = 3;
    long windowedFrames = 600;  // twenty seconds at 30 fps
    bool selfTest = false;
};

// Reads the link to the running executable, so the sibling programs are found whatever the working
// directory is. With the error_code overload a failed read gives an empty path instead of an
// exception. Measure builds the paths of the benchmark programs, the game and the browser figures
// from this result.
fs::path Here() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// The last line of the output that parses as a JSON object (the game's --report line).
json LastJsonLine(const std::string& output) {
    std::istringstream in(output);
    std::string line;
    json last;
    while (std::getline(in, line)) {
        // Only lines that open with a brace reach the parser, so ordinary log lines cost no
        // exception.
        if (line.empty() || line.front() != '{') continue;
        try {
            // When parse throws, the assignment never happens and the last good object stays. For
            // the lines {"a": 1} and then {broken the result is still {"a": 1}. With no good line
            // at all the result is a null json, which Number turns into "no figure".
            last = json::parse(line);
        } catch (const json::exception&) {
        }
    }
    return last;
}

// Google Benchmark's JSON: the "median" aggregate of each benchmark whose name starts with prefix,
// keyed by the rest of its name up to "/iterations" or "/manual_time" (e.g. "500" of
// "BM_RunSceneAtHeight/500/iterations:600_median").
std::map<std::string, json> Medians(const json& report, const std::string& prefix) {
    std::map<std::string, json> out;
    if (!report.contains("benchmarks")) return out;
    for (const json& b : report["benchmarks"]) {
        // Entries of single iterations carry no aggregate_name, so they read as "" and are skipped
        // along with the mean and the spreads.
        if (b.value("aggregate_name", "") != "median") continue;
        // run_name lacks the aggregate suffix. The fallback to name keeps it, which is why
        // "_median" is among the tails cut below.
        const std::string name = b.value("run_name", b.value("name", ""));
        if (name.rfind(prefix, 0) != 0) continue;
        std::string key = name.substr(prefix.size());
        // The cuts are made one after another on the same key, each at the first place its tail
        // occurs. "500/iterations:600" becomes "500", and
        // "width:1080/height:1920/iterations:300/manual_time" becomes "width:1080/height:1920".
        // Two names that shorten to the same key share one entry, and the later one wins.
        for (const char* tail : {"/iterations", "/manual_time", "_median"})
            if (const auto at = key.find(tail); at != std::string::npos) key.resize(at);
        out[key] = b;
    }
    return out;
}

// A null json, a missing key and a value that is not a number all give nullopt, so a failed run
// needs no special case in the callers: its row simply has no figure. The contains test must come
// before j[key], because indexing a const json with a missing key is undefined.
std::optional<double> Number(const json& j, const char* key) {
    if (j.is_object() && j.contains(key) && j[key].is_number()) return j[key].get<double>();
    return std::nullopt;
}

// Google Benchmark writes NaN and inf for spreads of counters that are all zero, which JSON has no
// words for: they read as null.
std::string WithoutNaN(const std::string& text) {
    // The colon in the pattern ties a match to an unquoted value: "c": inf becomes "c": null,
    // while the string in "e": "NaN" is kept, since a quote follows its colon. The closing \b
    // stops a match in the middle of a longer word. Being static, the pattern is compiled once.
    static const std::regex kNotANumber(R"(:\s*-?(NaN|nan|inf|Infinity)\b)");
    return std::regex_replace(text, kNotANumber, ": null");
}

// Callers that read memory or CPU figures pass a warm-up of 2 seconds, which the notes of their
// rows repeat as "after 2 s". The others pass 1e9 seconds, over 31 years, which no run here
// reaches. Change the 2 and the notes together.
qw::bench::ChildOptions Watch(std::vector<std::string> env, double warmUp, double sample = 0.05,
                              std::string file = {}) {
    qw::bench::ChildOptions o;
    o.env = std::move(env);
    o.warmUpSeconds = warmUp;
    o.sampleSeconds = sample;
    o.watchFile = std::move(file);
    return o;
}

struct Bench {
    json report;
    // When not empty, it takes the place of the row's note in the table, so the reader sees why
    // the figure is missing.
    std::string error;
};

// One benchmark program, repeated, read back from its JSON file.
Bench RunBenchmark(const fs::path& program, int repeat) {
    Bench b;
    // The process id in the name keeps two bench_table processes running at once from reading each
    // other's results.
    const fs::path out = fs::temp_directory_path() / ("qw_bench_" + std::to_string(getpid()) + ".json");
    const qw::bench::ChildRun run =
        qw::bench::RunChild({program.string(), "--benchmark_repetitions=" + std::to_string(repeat),
                             "--benchmark_report_aggregates_only=true", "--benchmark_out=" + out.string(),
                             "--benchmark_out_format=json"},
                            Watch({}, 1e9));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsing is tried only after a zero exit status, so a half-written file of a failed
        // program is not read. It also means that the parse error and the exit status message
        // below cannot both occur in one call.
        if (run.status == 0 && in) b.report = json::parse(WithoutNaN(text.str()));
    } catch (const json::exception& e) {
        b.error = e.what();
    }
    if (run.status != 0) b.error = program.filename().string() + " exited with " + std::to_string(run.status);
    std::error_code ec;
    fs::remove(out, ec);
    return b;
}

// Runs of the game binary: each on a fresh data folder, with carrots seeded so that the bot can pay
// every continue and play never stops.
struct GameRuns {
    // runs and reports are parallel: entry i of both belongs to the same launch. RunGame pushes to
    // both for each launch, a null report for a failed one, and Nth relies on that.
    std::vector<qw::bench::ChildRun> runs;
    std::vector<json> reports;
    // Launches without this number are left out, so the result can be shorter than runs. If none
    // has it the vector is empty, Median gives nullopt and the row reads "n/a".
    std::vector<double> Field(const char* key) const {
        std::vector<double> v;
        for (const json& r : reports)
            if (auto n = Number(r, key)) v.push_back(*n);
        return v;
    }
    // Failed runs are dropped here: a game that dies at once would otherwise bring a very short
    // wall time into the median.
    template <class F>
    std::vector<double> Each(F f) const {
        std::vector<double> v;
        for (const auto& r : runs)
            if (r.status == 0) v.push_back(f(r));
        return v;
    }
    // One usable report is enough; the medians then rest on the launches that did succeed.
    bool ok() const {
        for (const json& r : reports)
            if (r.is_object()) return true;
        return false;
    }
    // The runs at position k of every folder.
    GameRuns Nth(int k, int perFolder) const {
        // RunGame appends folder by folder, so launches of the same position lie perFolder apart.
        // With three folders of two runs, k = 0 takes 0, 2, 4 and k = 1 takes 1, 3, 5. perFolder
        // must be the runsPerFolder given to RunGame, and at least 1, or the loop would not
        // advance.
        GameRuns g;
        for (std::size_t i = static_cast<std::size_t>(k); i < runs.size();
             i += static_cast<std::size_t>(perFolder))
            g.runs.push_back(runs[i]), g.reports.push_back(reports[i]);
        return g;
    }
};

// moreSteps: script steps after the carrots, each with a comma before it.
GameRuns RunGame(const fs::path& game, std::vector<std::string> args, int repeat, qw::bench::ChildOptions co,
                 int runsPerFolder = 1, const std::string& moreSteps = {}) {
    GameRuns g;
    const fs::path work = fs::temp_directory_path() / ("qw_bench_game_" + std::to_string(getpid()));
    for (int i = 0; i < repeat; ++i) {
        std::error_code ec;
        fs::remove_all(work, ec);
        fs::create_directories(work / "data", ec);
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the script before the game is started. moreSteps lands inside the steps
        // array, hence its leading comma; when it is empty the array holds the carrots step alone.
        std::ofstream(work / "carrots.json")
            << R"({"steps": [{"frame": 10, "set": {"static": "scr_playerProfile.carrots", "value": 1000000}})"
            << moreSteps << "]}";
        std::vector<std::string> argv = {game.string(),
                                         "--data-dir",
                                         (work / "data").string(),
                                         "--script",
                                         (work / "carrots.json").string(),
                                         "--report"};
        argv.insert(argv.end(), args.begin(), args.end());
        // Later runs in the same folder find what the first one kept there (the launch cache).
        for (int k = 0; k < runsPerFolder; ++k) {
            // The screenshot of the previous launch would already exist when the next one starts,
            // and its time to appear would then mean nothing.
            if (!co.watchFile.empty()) fs::remove(co.watchFile, ec);
            qw::bench::ChildRun run = qw::bench::RunChild(argv, co);
            // The output has to be read before run is moved into the vector on the next line.
            g.reports.push_back(run.status == 0 ? LastJsonLine(run.output) : json());
            g.runs.push_back(std::move(run));
        }
        fs::remove_all(work, ec);
    }
    return g;
}

// Instructions of Engine::Frame (update, physics and the headless systems) per frame of steady play,
// counted by callgrind, which gives the same count however busy the machine is: the difference of a
// 750-frame and a 150-frame run of the same seeded game, over the 600 frames between.
Row InstructionsPerFrame(const fs::path& game) {
    Row row{"headless frame, instructions", std::nullopt, "M", Budget::None(), ""};
    // A harmless call that shows whether valgrind can be started at all, so that the note can tell
    // a missing tool from a run that gave no count.
    if (qw::bench::RunChild({"valgrind", "--version"}, Watch({}, 1e9)).status != 0) {
        row.note = "not measured: valgrind is not installed";
        return row;
    }
    const fs::path out = fs::temp_directory_path() / ("qw_bench_cg_" + std::to_string(getpid()));
    std::vector<double> totals;
    for (const char* frames : {"150", "750"}) {
        const fs::path data = out.string() + "_data";
        std::error_code ec;
        fs::remove_all(data, ec);
        // Collection is on only inside the named function, so start-up and shutdown stay out of
        // the count. The name has to match the signature of Engine::Frame; after a change of its
        // parameters this string must follow. The exit status is not looked at: a failed run shows
        // as a missing totals line.
        qw::bench::RunChild(
            {"valgrind", "--tool=callgrind", "--toggle-collect=qw::Engine::Frame(double)",
             "--callgrind-out-file=" + out.string(), game.string(), "--headless", "--scene", "sc_inGame",
             "--autoplay", "--seed", "1", "--frames", frames, "--data-dir", data.string()},
            Watch({}, 1e9, 0.2));
        std::ifstream in(out);
        std::string line;
        // The offset 7 is the length of "totals:", and atof skips the blanks after it.
        while (std::getline(in, line))
            if (line.rfind("totals:", 0) == 0) totals.push_back(std::atof(line.c_str() + 7));
        // Without this, a second run that wrote nothing would have the first run's total read
        // again as its own.
        fs::remove(out, ec);
        fs::remove_all(data, ec);
    }
    // Both runs share their seed, so the first 150 frames cancel out in the difference. Totals of
    // 900 million and 3,300 million give 2,400 million over 600 frames, which is 4 M per frame.
    // The 600 is 750 - 150 and has to change with the frame counts above.
    if (totals.size() == 2 && totals[1] > totals[0]) row.figure = (totals[1] - totals[0]) / 600 / 1e6;
    row.note = row.figure ? "callgrind, Engine::Frame over frames 151-750 of a seeded autoplay run"
                          : "callgrind gave no count";
    return row;
}

std::string Runs(int n) {
    return n == 1 ? "1 run" : "median of " + std::to_string(n) + " runs";
}

// The browser build's figures, as the last browser smoke test measured them in headless Chromium
// (scripts/web --smoke writes build/web-smoke/figures.json).
void BrowserRows(const fs::path& here, std::vector<Row>& rows) {
    // Two levels above the program's folder, beside the build tree itself: a program in
    // build/release/bench looks for build/web-smoke/figures.json.
    const fs::path file = here.parent_path().parent_path() / "web-smoke" / "figures.json";
    json f;
    std::ifstream in(file);
    // A file that is absent or does not parse leaves f null. Every browser row is still pushed,
    // without a figure and with the note that names the file looked for.
    try {
        if (in) f = json::parse(in);
    } catch (const json::exception&) {
        f = json();
    }
    const std::string note = f.is_object() ? "the last scripts/web --smoke, headless Chromium"
                                           : "not measured: no " + file.string() + " (scripts/web --smoke)";
    // scale turns the stored unit into the one printed: 2,500,000 bytes times 1/1e6 is 2.5 MB. A
    // missing value stays missing and is not scaled to 0, which would meet any budget.
    auto figure = [&](const char* key, double scale = 1) -> std::optional<double> {
        const auto v = Number(f, key);
        return v ? std::optional(*v * scale) : std::nullopt;
    };
    rows.push_back({"browser: wasm size", figure("wasm_bytes", 1.0 / 1e6), "MB", Budget::AtMost(3), note});
    rows.push_back(
        {"browser: wasm gzipped", figure("wasm_gzip_bytes", 1.0 / 1e6), "MB", Budget::AtMost(1), note});
    rows.push_back({"browser: page start to first frame", figure("first_frame_ms"), "ms", Budget::AtMost(500),
                    note + ", files cached, without the wait for the tap"});
    rows.push_back({"browser: worst frame interval", figure("frame_ms_max"), "ms", Budget::AtMost(50),
                    note + ", report frame_ms_max of the 3000-frame autoplay run, frames as fast as the page "
                           "allows (0: over within its first second)"});
    rows.push_back({"browser: worst frame at the game's pace", figure("paced_frame_ms_max"), "ms",
                    Budget::AtMost(50),
                    note + ", two animation frames a game frame, after the first second of 600 frames "
                           "with creatures, effects and two season changes"});
    // The quotient needs both values and a desktop mean above zero. 150 us in the browser over 100
    // us on the desktop gives 1.5 x, within the budget of 2.
    const auto web = figure("update_us_mean"), desk = figure("desktop_update_us_mean");
    rows.push_back({"browser: update cost over the desktop's",
                    web && desk && *desk > 0 ? std::optional(*web / *desk) : std::nullopt, "x",
                    Budget::AtMost(2), note + ", report update_us_mean, the same run in both"});
    rows.push_back({"browser: update mean", web, "us", Budget::None(), note + ", report update_us_mean"});
    rows.push_back({"browser: worst update", figure("update_us_max"), "us", Budget::None(),
                    note + ", report update_us_max"});
}

// Takes the measurements one after another and pushes their rows in the order in which the table
// prints them. A measurement that fails still adds its rows, without figures, so the table shows
// the gap and the remaining measurements go on.
std::vector<Row> Measure(const Args& a) {
    const fs::path here = Here();
    const fs::path game = here.parent_path() / "quarnwick";
    const int n = a.repeat;
    std::vector<Row> rows;
    auto progress = [](const char* what) {
        // Progress goes to stderr, so stdout carries only the heading and the table and can be
        // redirected to a file.
        std::fprintf(stderr, "bench_table: %s\n", what);
        std::fflush(stderr);
    };

    progress("update + physics of the run scene at 0, 500 and 2000 m (run_scene_bench)");
    const Bench scene = RunBenchmark(here / "run_scene_bench", n);
    const auto heights = Medians(scene.report, "BM_RunSceneAtHeight/");
    for (const char* h : {"0", "500", "2000"}) {
        // A height the benchmark did not report gives a null json, and both of its rows then have
        // no figure. The strings in the loop must equal the keys that Medians cuts from the
        // benchmark names.
        const json at = heights.count(h) ? heights.at(h) : json();
        const std::string note =
            scene.error.empty() ? "run_scene_bench, 600 frames, " + Runs(n) : scene.error;
        rows.push_back({std::string("update+physics at ") + h + " m, mean", Number(at, "update_us"), "us",
                        Budget::AtMost(100), note});
        rows.push_back({std::string("update+physics at ") + h + " m, p99", Number(at, "update_us_p99"), "us",
                        Budget::AtMost(500), note});
    }

    progress("drawing the run scene at 1080 x 1920 (run_scene_render_bench)");
    const Bench draw = RunBenchmark(here / "run_scene_render_bench", n);
    const auto draws = Medians(draw.report, "BM_DrawRunScene/");
    // The key here holds the width and the height, and the first entry is taken without naming it.
    // That fits one benchmarked size; with several, the map's string order would decide which one
    // these rows show.
    const json d = draws.empty() ? json() : draws.begin()->second;
    const std::string drawNote =
        draw.error.empty() ? "software renderer, 300 frames of play, " + Runs(n) : draw.error;
    rows.push_back(
        {"draw run scene 1080x1920, mean", Number(d, "real_time"), "ms", Budget::None(), drawNote});
    rows.push_back(
        {"draw run scene 1080x1920, p99", Number(d, "draw_ms_p99"), "ms", Budget::None(), drawNote});

    progress("headless autoplay hours");
    // 108,000 frames are one hour of play at 30 frames a second (30 x 3600). The game plays them
    // without a window, so the wall time is measured against a budget of 5 seconds.
    const GameRuns hour = RunGame(game,
                                  {"--headless", "--scene", "sc_inGame", "--autoplay", "--autoplay-continue",
                                   "pay", "--seed", "1", "--frames", "108000"},
                                  n, Watch({}, 2));
    const std::string hourNote = hour.ok() ? "108,000 frames, paid continues, " + Runs(n) : "the game failed";
    rows.push_back({"headless autoplay hour", Median(hour.Each([](auto& r) { return r.wallSeconds; })), "s",
                    Budget::AtMost(5), hourNote});
    rows.push_back({"headless hour, update+physics mean", Median(hour.Field("update_us_mean")), "us",
                    Budget::AtMost(100), "report update_us_mean, " + Runs(n)});
    rows.push_back({"headless hour, update+physics p99", Median(hour.Field("update_us_p99")), "us",
                    Budget::AtMost(500), "report update_us_p99, " + Runs(n)});
    // A budget of 0 is met by exactly 0 only; a single allocation in thousands of frames already
    // turns the verdict to "NO".
    rows.push_back({"allocations per frame, headless", Median(hour.Field("allocs_per_frame")), "",
                    Budget::AtMost(0), "report allocs_per_frame, second half of the hour, " + Runs(n)});
    rows.push_back({"resident anonymous, headless", Median(hour.Each([](auto& r) { return r.peakAnonMb; })),
                    "MB", Budget::AtMost(40), "peak RssAnon after 2 s of the hour, " + Runs(n)});
    rows.push_back({"resident total, headless", Median(hour.Each([](auto& r) { return r.peakRssMb; })), "MB",
                    Budget::None(), "peak VmRSS after 2 s of the hour, " + Runs(n)});

    progress("instructions per headless frame (callgrind)");
    rows.push_back(InstructionsPerFrame(game));

    BrowserRows(here, rows);

    // Started only after the headless measurements. It stays in scope to the end of the function
    // because every windowed run below uses its display name through env.
    const qw::bench::VirtualDisplay display;
    if (display.display().empty()) {
        // Placeholder rows keep the windowed figures visible as "n/a". Where the table otherwise
        // has a first and an again row, one name can stand for both here.
        for (const char* m :
             {"allocations per frame, windowed", "resident anonymous, windowed", "resident total, windowed",
              "CPU share, windowed 30 fps", "frame interval mean", "frame interval spread (sd)",
              "worst frame interval", "launch to first drawn frame", "worst frame at a scene change"})
            rows.push_back({m, std::nullopt, "", Budget::None(), "not measured: Xvfb did not start"});
        return rows;
    }
    const std::vector<std::string> env = {"DISPLAY=" + display.display(), "SDL_RENDER_DRIVER=software"};

    progress("windowed runs under Xvfb with the software renderer");
    const std::string frames = std::to_string(a.windowedFrames);
    // Two runs in each data folder: the second finds the sounds and sprites the first kept, as a
    // returning player's launch does, and gives every windowed figure but the first one's allocations.
    const GameRuns pairs = RunGame(game,
                                   {"--scene", "sc_inGame", "--autoplay", "--autoplay-continue", "pay",
                                    "--seed", "1", "--frames", frames},
                                   n, Watch(env, 2), 2);
    // The 2 in both calls is the runs per folder passed to RunGame above; the three have to stay
    // equal.
    const GameRuns first = pairs.Nth(0, 2), win = pairs.Nth(1, 2);
    const std::string winRuns = frames + " frames at 30 fps, kept cache, " + Runs(n);
    rows.push_back({"allocations per frame, windowed", Median(win.Field("allocs_per_frame")), "",
                    Budget::AtMost(0), "report allocs_per_frame, second half, " + winRuns});
    rows.push_back({"allocations per frame, windowed, first", Median(first.Field("allocs_per_frame")), "",
                    Budget::AtMost(0),
                    "the same in a fresh data folder, " + frames + " frames at 30 fps, " + Runs(n)});
    rows.push_back({"resident anonymous, windowed", Median(win.Each([](auto& r) { return r.peakAnonMb; })),
                    "MB", Budget::AtMost(50), "peak RssAnon after 2 s, " + winRuns});
    rows.push_back({"resident total, windowed", Median(win.Each([](auto& r) { return r.peakRssMb; })), "MB",
                    Budget::None(), "peak VmRSS after 2 s, " + winRuns});
    // cpuShare is a fraction of one core: 0.1 is printed as 10 %.
    rows.push_back({"CPU share, windowed 30 fps", Median(win.Each([](auto& r) { return r.cpuShare * 100; })),
                    "%", Budget::AtMost(25), "(utime+stime)/wall of one core after 2 s, " + winRuns});
    rows.push_back({"frame interval mean", Median(win.Field("frame_ms_mean")), "ms", Budget::None(),
                    "report frame_ms_mean, after the first second, " + winRuns});
    rows.push_back({"frame interval spread (sd)", Median(win.Field("frame_ms_sd")), "ms", Budget::None(),
                    "report frame_ms_sd, " + winRuns});
    // The maximum is taken instead of the median, which would hide a single hitch: of 34, 35 and
    // 70 ms the median 35 would meet the budget of 50, while 70 does not. The empty test comes
    // first because max_element of an empty vector returns end(), which must not be dereferenced.
    const auto worst = win.Field("frame_ms_max");
    rows.push_back(
        {"worst frame interval",
         worst.empty() ? std::nullopt : std::optional(*std::max_element(worst.begin(), worst.end())), "ms",
         Budget::AtMost(50),
         "report frame_ms_max, worst of " + std::to_string(worst.size()) + " runs after their first second"});

    progress("launches to the first drawn frame, the first in a data folder and the next");
    // At least five folders whatever --repeat says: 3 becomes 5, and 8 stays 8. Each folder is
    // launched twice, so the default makes ten launches, and the notes count launches, not n.
    const int launches = std::max(n, 5);
    const fs::path shot =
        fs::temp_directory_path() / ("qw_bench_launch_" + std::to_string(getpid()) + ".png");
    // The sampling step is 1 ms here because the default of 50 ms would be a third of the 150 ms
    // budget.
    const GameRuns launch =
        RunGame(game, {"--scene", "sc_inGame", "--frames", "2", "--screenshot", shot.string(), "--at", "1"},
                launches, Watch(env, 1e9, 0.001, shot.string()), 2);
    std::error_code ec;
    fs::remove(shot, ec);
    const char* names[] = {"launch to first drawn frame, first", "launch to first drawn frame, again"};
    const char* notes[] = {"a fresh data folder, nothing kept", "the same folder, what the first one kept"};
    for (int k = 0; k < 2; ++k) {
        const GameRuns some = launch.Nth(k, 2);
        // The game's own launch_ms is preferred. If no launch at this position reported it, the
        // time until the screenshot file appeared is used, and the note says which of the two the
        // figure is. The two kinds are never mixed in one median.
        const auto reported = some.Field("launch_ms");
        if (!reported.empty())
            rows.push_back({names[k], Median(reported), "ms", Budget::AtMost(150),
                            "report launch_ms, windowed, " + std::string(notes[k]) + ", " + Runs(launches)});
        else
            rows.push_back({names[k], Median(some.Each([](auto& r) { return r.fileSeconds * 1000; })), "ms",
                            Budget::AtMost(150),
                            "exec to the first frame's screenshot on disk, windowed, " +
                                std::string(notes[k]) + ", " + Runs(launches)});
    }

    progress("scene changes in a window: menu to run, back to the menu and to a run again");
    // The bot starts a run from the menu; the pause panel's menu button takes it back, and the bot
    // starts the next run.
    const GameRuns changes = RunGame(
        game, {"--scene", "sc_menu", "--autoplay", "--seed", "3", "--frames", "700"}, n, Watch(env, 1e9), 2,
        R"(, {"frame": 450, "call": {"target": "@Canvas/GRP_pause/panel/btn_menu", )"
        R"("component": "scr_btnLoadScene", "method": "GoToScene"}})");
    const char* changeNames[] = {"worst frame at a scene change, first",
                                 "worst frame at a scene change, again"};
    for (int k = 0; k < 2; ++k) {
        // As with the worst frame interval, the highest value over the folders counts, and an
        // empty list gives no figure.
        const auto worstChange = changes.Nth(k, 2).Field("frame_ms_switch");
        rows.push_back({changeNames[k],
                        worstChange.empty()
                            ? std::nullopt
                            : std::optional(*std::max_element(worstChange.begin(), worstChange.end())),
                        "ms", Budget::AtMost(50),
                        "report frame_ms_switch, windowed, three changes, " + std::string(notes[k]) +
                            ", worst of " + std::to_string(n) + " runs"});
    }
    return rows;
}

// The parsing and the table on canned input: what scripts/bench relies on, without running anything.
int SelfTest() {
    int failures = 0;
    // A failed check is printed and counted but does not stop the rest, so one run shows every
    // broken expectation.
    auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "bench_table self-test: %s\n", what), ++failures;
    };
    // The same height appears as an iteration (99), a median (80.5) and a mean (90), all
    // different, so picking the wrong entry changes the number that is checked.
    const json report = json::parse(R"({"benchmarks": [
      {"name": "BM_RunSceneAtHeight/500/iterations:600", "run_name": "BM_RunSceneAtHeight/500/iterations:600",
       "run_type": "iteration", "update_us": 99},
      {"name": "BM_RunSceneAtHeight/500/iterations:600_median", "run_name": "BM_RunSceneAtHeight/500/iterations:600",
       "run_type": "aggregate", "aggregate_name": "median", "update_us": 80.5, "update_us_p99": 410},
      {"name": "BM_RunSceneAtHeight/500/iterations:600_mean", "run_name": "BM_RunSceneAtHeight/500/iterations:600",
       "run_type": "aggregate", "aggregate_name": "mean", "update_us": 90},
      {"name": "BM_DrawRunScene/width:1080/height:1920/iterations:300/manual_time_median",
       "run_name": "BM_DrawRunScene/width:1080/height:1920/iterations:300/manual_time",
       "aggregate_name": "median", "real_time": 15.5}]})");
    const auto m = Medians(report, "BM_RunSceneAtHeight/");
    check(m.size() == 1 && m.count("500"), "one median per height, keyed by the height");
    check(m.count("500") && Number(m.at("500"), "update_us") == 80.5, "the median, not an iteration or mean");
    const auto d = Medians(report, "BM_DrawRunScene/");
    check(d.size() == 1 && Number(d.begin()->second, "real_time") == 15.5, "manual-time names");
    const json spread = json::parse(WithoutNaN(R"({"a": NaN, "b": -nan, "c": inf, "d": 1.5, "e": "NaN"})"));
    check(spread["a"].is_null() && spread["b"].is_null() && spread["c"].is_null() && spread["d"] == 1.5 &&
              spread["e"] == "NaN",
          "NaN and inf read as null");
    // "{broken" passes the brace test and fails in the parser, which checks that a bad later line
    // does not wipe out the good one before it.
    check(LastJsonLine("log line\n{\"a\": 1}\n{broken\nmore\n").value("a", 0) == 1, "the last JSON line");
    check(Median({3, 1, 2}) == 2.0 && Median({4, 1, 3, 2}) == 2.5 && !Median({}), "medians");
    // Each row is paired by index with the verdicts below, so a row added here needs its verdict
    // at the same place. The 0 against a limit of 0 checks that the limit itself still passes, and
    // 0.0026 that anything above it does not.
    const std::vector<Row> rows = {
        {"under", 80.5, "us", Budget::AtMost(100), "a"},
        {"over", 120, "us", Budget::AtMost(100), "b"},
        {"zero allowed", 0, "", Budget::AtMost(0), "c"},
        {"some allocations", 0.0026, "", Budget::AtMost(0), "d"},
        {"no budget", 7, "ms", Budget::None(), "e"},
        {"missing", std::nullopt, "ms", Budget::AtMost(1), "f"},
    };
    const char* verdicts[] = {"yes", "NO", "yes", "NO", "-", "n/a"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        check(qw::bench::Verdict(rows[i]) == verdicts[i], "verdicts");
    const std::string table = qw::bench::FormatTable(rows);
    check(table.find("80.5 us") != std::string::npos && table.find("<= 100 us") != std::string::npos,
          "figure and budget with their unit");
    check(table.find("0.0026") != std::string::npos, "small figures keep their digits");
    std::istringstream lines(table);
    std::string line;
    // The first line, the header, sets the column of the first bar, and each later line must have
    // its first bar there. A line without a bar gives npos and counts as not aligned.
    std::size_t bar = std::string::npos;
    bool aligned = true;
    while (std::getline(lines, line)) {
        const auto at = line.find('|');
        if (bar == std::string::npos) bar = at;
        aligned = aligned && at == bar;
    }
    check(aligned, "columns line up");
    if (failures == 0) std::printf("bench_table self-test: ok\n");
    return failures == 0 ? 0 : 1;
}

// Returns only for valid arguments; otherwise it ends the process with status 2, so main needs no
// check of its own.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (k == "--self-test") {
            a.selfTest = true;
        } else if ((k == "--repeat" || k == "--windowed-frames") && i + 1 < argc) {
            // The increment consumes the number, so the loop does not take it for an option. atol
            // gives 0 for text that is no number, and the test for at least 1 then rejects it as
            // well.
            const long v = std::atol(argv[++i]);
            if (v < 1) std::fprintf(stderr, "bench_table: %s must be at least 1\n", k.c_str()), std::exit(2);
            if (k == "--repeat")
                a.repeat = static_cast<int>(v);
            else
                a.windowedFrames = v;
        } else {
            std::fprintf(stderr, "usage: bench_table [--repeat N] [--windowed-frames N] [--self-test]\n");
            std::exit(2);
        }
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = Parse(argc, argv);
    if (a.selfTest) return SelfTest();
    const std::vector<Row> rows = Measure(a);
    char date[32];
    // Taken after Measure has returned, so the heading shows when the measurements ended. gmtime
    // matches the literal UTC in the format.
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    utsname host{};
    uname(&host);
    std::printf(
        "Quarnwick bench, %s, %ld cores (%s %s), release build; each figure the median of %d runs\n\n", date,
        sysconf(_SC_NPROCESSORS_ONLN), host.sysname, host.machine, a.repeat);
    std::fputs(qw::bench::FormatTable(rows).c_str(), stdout);
    return 0;
}
