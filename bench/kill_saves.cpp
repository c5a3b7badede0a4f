// Kills the game at random frames and checks that the carrot balance survives.
//
//   kill_saves [--runs N] [--seed S] [--min-frame F] [--max-frame F] [--keep]
//
// Each run plays the run scene headless with the autoplay bot (paying continues when it can) in a
// forked child, on one data folder shared by all runs, so every run starts from the store the last
// one was killed over. The child reports each frame through a pipe; at the chosen frame (and a chosen
// number of microseconds after it) the parent stops it (SIGSTOP), reads what the store has committed through
// a read-only connection (nothing can commit while the child is stopped, so this is exactly the last save),
// kills it (SIGKILL) wherever it was, perhaps inside a write, and then opens the store as the game does: it
// must open in place (no file moved aside, not in memory), hold every key the snapshot held with the same
// value, and the next run must start from that balance. Prints one line per run and a total; exits 1 on a
// fault.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "bench_session.hpp"
#include "platform/system/calendar.hpp"
#include "platform/system/log.hpp"
#include "platform/system/prefs_store.hpp"
#include "platform/system/random.hpp"
#include "profile/scr_playerProfile.hpp"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<qw::PreferencesStore::Entry>;

constexpr double kFrame = 1.0 / 30.0;
constexpr char kCarrots[] = "ppCarrots";

// One record per frame from the child: the frame just played and the balance in play.
struct Tick {
    std::int64_t frame;
    std::int32_t carrots;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: a headless run scene like the binary's, until it is killed.
[[noreturn]] void PlayUntilKilled(const fs::path& dataDir, std::uint64_t seed, std::int64_t limit, int out) {
    qw::Debug::SetEcho(false);
    qw::Calendar::SetNow(qw::Calendar::Now());
    qw::Random::InitState(seed);
    qw::app::Options o = qw::bench::AutoplayOptions(dataDir);
    o.autoplayContinue = "pay";
    {
        qw::app::GameSession s;
        qw::app::PrepareSession(o, s);
        s.engine->LoadSceneNow("sc_inGame");
        Tick tick{0, scr_playerProfile::carrots};  // frame 0: the balance as loaded
        if (!WriteAll(out, &tick, sizeof tick)) _exit(3);
        for (std::int64_t frame = 1; frame <= limit; ++frame) {
            qw::Calendar::Advance(kFrame);
            s.engine->Frame(kFrame);
            tick = {frame, scr_playerProfile::carrots};
            if (!WriteAll(out, &tick, sizeof tick)) _exit(3);
        }
    }
    _exit(4);  // never killed: the parent stopped listening
}

// Everything committed in the store file, read without writing to it; nullopt while it cannot be read.
std::optional<Entries> Committed(const fs::path& file) {
    const std::string uri = "file:" + file.string() + "?mode=ro";
    sqlite3* db = nullptr;
    std::optional<Entries> result;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) ==
            SQLITE_OK) {
            Entries entries;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                qw::PreferencesStore::Entry e{reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), {}};
                if (sqlite3_column_type(st, 1) == SQLITE_INTEGER)
                    e.value = static_cast<std::int32_t>(sqlite3_column_int64(st, 1));
                else
                    e.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                entries.push_back(std::move(e));
            }
            if (rc == SQLITE_DONE) result = std::move(entries);
        } else if (!fs::exists(file)) {
            result = Entries{};  // nothing saved yet
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return result;
}

std::optional<std::int32_t> CarrotsIn(const Entries& entries) {
    for (const auto& e : entries)
        if (e.key == kCarrots && std::holds_alternative<std::int32_t>(e.value))
            return std::get<std::int32_t>(e.value);
    return std::nullopt;
}

// The store after the kill differs from the committed snapshot only by the balance of a save that was
// being committed: one key, ppCarrots, at a value no whole frame of this run ended with.
bool InFlight(const Entries& before, const Entries& after, const std::vector<std::int32_t>& history) {
    auto others = [](Entries e) {
        std::erase_if(e, [](const qw::PreferencesStore::Entry& x) { return x.key == kCarrots; });
        return e;
    };
    const std::optional<std::int32_t> now = CarrotsIn(after);
    if (!now || others(before) != others(after)) return false;
    return std::find(history.begin(), history.end(), *now) == history.end();
}

std::string Shown(const std::optional<std::int32_t>& v) {
    return v ? std::to_string(*v) : std::string("none");
}

struct Args {
    int runs = 100;
    std::uint64_t seed = 0;
    std::int64_t minFrame = 60;
    std::int64_t maxFrame = 6000;
    bool keep = false;
};

Args Parse(int argc, char** argv) {
    Args a;
    a.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kill_saves: %s needs a value\n", k.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (k == "--runs")
            a.runs = std::atoi(next());
        else if (k == "--seed")
            a.seed = std::strtoull(next(), nullptr, 10);
        else if (k == "--min-frame")
            a.minFrame = std::atoll(next());
        else if (k == "--max-frame")
            a.maxFrame = std::atoll(next());
        else if (k == "--keep")
            a.keep = true;
        else {
            std::fprintf(stderr, "kill_saves: unknown argument %s\n", k.c_str());
            std::exit(2);
        }
    }
    if (a.runs < 1 || a.minFrame < 1 || a.maxFrame < a.minFrame) {
        std::fprintf(stderr, "kill_saves: need --runs >= 1 and 1 <= --min-frame <= --max-frame\n");
        std::exit(2);
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = Parse(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "qw_kill_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path dataDir = pattern;
    const fs::path file = dataDir / qw::kPrefsFileName;
    std::printf("kill_saves: %d runs, seed %llu, frames %lld..%lld, data %s\n", args.runs,
                static_cast<unsigned long long>(args.seed), static_cast<long long>(args.minFrame),
                static_cast<long long>(args.maxFrame), dataDir.c_str());
    std::fflush(stdout);
    qw::Debug::SetEcho(false);

    std::mt19937_64 rng(args.seed);
    std::uniform_int_distribution<std::int64_t> pick(args.minFrame, args.maxFrame);
    std::uniform_int_distribution<int> within(0, 500);  // microseconds after the chosen frame's report
    int lost = 0, corrupt = 0, wrongStart = 0, kills = 0, unread = 0, behind = 0, inFlight = 0;
    long long changes = 0;
    bool known = false;         // whether the last run left a verified balance
    std::int32_t expected = 0;  // and which
    for (int run = 1; run <= args.runs; ++run) {
        const std::int64_t target = pick(rng);
        const int delay = within(rng);
        int fds[2];
        if (pipe(fds) != 0) return 1;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(dataDir, args.seed + static_cast<std::uint64_t>(run), args.maxFrame + 3000,
                            fds[1]);
        }
        close(fds[1]);

        Tick tick{};
        bool alive = ReadAll(fds[0], &tick, sizeof tick);
        const std::int32_t startCarrots = tick.carrots;
        const bool startOk = !alive || !known || startCarrots == expected;
        std::int32_t seen = startCarrots;
        int runChanges = 0;
        std::vector<std::int32_t> history = {startCarrots};  // every balance a whole frame ended with
        while (alive && tick.frame < target) {
            alive = ReadAll(fds[0], &tick, sizeof tick);
            if (alive && tick.carrots != seen) ++runChanges, seen = tick.carrots, history.push_back(seen);
        }
        // Somewhere inside a later frame, not at its edge: a frame takes a few hundred microseconds.
        usleep(static_cast<useconds_t>(delay));
        // Stopped: nothing commits between this read and the kill. A stop inside SQLite's own
        // bookkeeping can keep a reader out for a moment; let the child run a little and look again.
        std::optional<Entries> before;
        for (int attempt = 0; attempt < 50 && !before; ++attempt) {
            if (attempt > 0) {
                kill(child, SIGCONT);
                usleep(1000);
            }
            kill(child, SIGSTOP);
            int st = 0;
            waitpid(child, &st, WUNTRACED);
            before = Committed(file);
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child may have run ahead of what was read: the frame it died in follows its last tick.
        while (alive && ReadAll(fds[0], &tick, sizeof tick))
            if (tick.carrots != seen) ++runChanges, seen = tick.carrots, history.push_back(seen);
        close(fds[0]);
        ++kills;
        changes += runChanges;

        bool ok = startOk && alive && before.has_value();
        if (!startOk) ++wrongStart;
        if (!before) ++unread;
        qw::PreferencesStore store;
        const bool opened = store.Open(file);
        const bool movedAside = !store.MovedAsideTo().empty();
        const Entries after = store.Entries();
        store.Close();
        if (!opened || movedAside) {
            ++corrupt;
            ok = false;
        } else if (before && after != *before) {
            // A save can be on disk but not yet visible to readers when the stop lands inside its
            // commit: the reopened store then holds that one newer balance, which no whole frame ended
            // with yet. Anything else (an older balance, another key) is a lost save.
            if (InFlight(*before, after, history))
                ++inFlight;
            else
                ++lost, ok = false;
        }
        const auto savedCarrots = before ? CarrotsIn(*before) : std::nullopt;
        const auto storedCarrots = CarrotsIn(after);
        // The committed balance differs from the one in play after the last whole frame: the kill
        // landed inside a frame that changed and saved it (or, were saves held back, a lost change).
        // Counted, not failed; a few in a hundred is the in-frame case.
        if (savedCarrots.value_or(0) != tick.carrots) ++behind;
        std::printf(
            "run %3d: frame %5lld + %3d us chosen, killed in frame %5lld (%s), started with %d, %d balance "
            "changes, "
            "saved %s, stored "
            "%s, in play after the last whole frame %d%s%s\n",
            run, static_cast<long long>(target), delay, static_cast<long long>(tick.frame + 1),
            WIFSIGNALED(status) ? "SIGKILL" : "exited", startCarrots, runChanges, Shown(savedCarrots).c_str(),
            Shown(storedCarrots).c_str(), tick.carrots, movedAside ? ", MOVED ASIDE" : "",
            ok ? "" : "  <-- FAULT");
        std::fflush(stdout);
        known = !movedAside;
        expected = storedCarrots.value_or(0);
    }
    std::printf(
        "kills: %d, lost: %d, corrupt: %d, wrong start: %d, unreadable: %d, save in flight kept: %d, saved "
        "balance apart from the "
        "last whole frame's: %d "
        "(seed %llu, %lld balance changes)\n",
        kills, lost, corrupt, wrongStart, unread, inFlight, behind,
        static_cast<unsigned long long>(args.seed), changes);
    if (!args.keep) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    return lost + corrupt + wrongStart + unread > 0 ? 1 : 0;
}
