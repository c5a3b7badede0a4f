// The built game as a child process, sent SIGTERM, SIGINT and SIGHUP: while it plays, and while it is
// stuck writing to a pipe that nobody reads. Each ends it within a second and keeps what was stored; a
// second signal ends it at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/prefs_store.hpp"
#include "support/build_paths.hpp"
#include "support/file_kinds.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The game with these arguments, its output going to a file.
class Child {
  public:
    Child(const std::vector<std::string>& args, const fs::path& output) {
        // Everything the child needs is made before the fork: it only opens, duplicates and executes.
        std::vector<std::string> all{QW_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = output.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(to, 1);
            ::dup2(to, 2);
            ::dup2(in, 0);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    void Send(int signal) const { ::kill(pid_, signal); }
    // Its exit status (128 + the signal for a signal it handled), or nothing when still running then.
    std::optional<int> WaitFor(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!status_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
                break;
            }
            if (Clock::now() > end) break;
            std::this_thread::sleep_for(5ms);
        }
        return status_;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys of the stored preferences, read without writing beside the game.
std::vector<std::string> Stored(const fs::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &statement, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return keys;
}

// Waits until the playing child has stored some preferences; what it stored then.
std::vector<std::string> WaitForStoredPrefs(const fs::path& file, Child& child) {
    const auto end = Clock::now() + 60s;  // a sanitized build on a small machine launches slowly
    while (Clock::now() < end && !child.WaitFor(0ms)) {
        if (fs::exists(file)) {
            auto entries = Stored(file);
            if (entries.size() >= 3) return entries;
        }
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

struct SignalCase {
    int signal;
    const char* name;
};

class ShutdownSignals : public testing::TestWithParam<SignalCase> {};

// In the middle of play the loop sees the signal and ends the game as it would end, stores committed.
TEST_P(ShutdownSignals, EndThePlayWithinASecondAndKeepWhatWasStored) {
    const SignalCase& c = GetParam();
    TempDir dir;
    const fs::path prefs = dir.path() / "data" / std::string(kPrefsFileName);
    Child child({"--headless", "--frames", "100000000", "--scene", "sc_inGame", "--autoplay", "--data-dir",
                 (dir.path() / "data").string(), "--dump", (dir.path() / "dump.json").string()},
                dir.path() / "out.txt");
    ASSERT_TRUE(child.started());
    const auto before = WaitForStoredPrefs(prefs, child);
    ASSERT_FALSE(before.empty()) << ReadAll(dir.path() / "out.txt");

    const auto sent = Clock::now();
    child.Send(c.signal);
    const auto status = child.WaitFor(5s);
    const auto took = Clock::now() - sent;
    ASSERT_TRUE(status) << "still running 5 s after " << c.name;
    EXPECT_EQ(*status, 128 + c.signal) << ReadAll(dir.path() / "out.txt");
    EXPECT_LT(took, 1500ms) << c.name;
    const std::string output = ReadAll(dir.path() / "out.txt");
    EXPECT_NE(output.find(std::string("quarnwick: stopped by ") + c.name), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir.path() / "dump.json"))
        << "an interrupted run wrote the outputs of a finished one";

    // What was stored before the signal is there, as it was or as play went on to change it.
    const auto after = Stored(prefs);
    for (const std::string& key : before)
        EXPECT_NE(std::find(after.begin(), after.end(), key), after.end()) << key << " was lost";
}

// Stuck in a write to a pipe that someone holds open and never reads, the game cannot see the flag; the
// watchdog ends it a second after the signal.
TEST_P(ShutdownSignals, EndAGameStuckOnABlockedFileWithinASecond) {
    const SignalCase& c = GetParam();
    TempDir dir;
    const fs::path fifo = dir.path() / "dump.fifo";
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // holds the pipe open, never reads
    ASSERT_GE(reader, 0);
    Child child({"--headless", "--frames", "2", "--scene", "sc_inGame", "--data-dir",
                 (dir.path() / "data").string(), "--dump", fifo.string()},
                dir.path() / "out.txt");
    ASSERT_TRUE(child.started());
    // The dump is megabytes: once the pipe holds bytes, the writer has filled it and waits.
    pollfd wait{reader, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 60000), 1) << ReadAll(dir.path() / "out.txt");
    std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(child.WaitFor(0ms)) << "not stuck: " << ReadAll(dir.path() / "out.txt");

    const auto sent = Clock::now();
    child.Send(c.signal);
    const auto status = child.WaitFor(5s);
    const auto took = Clock::now() - sent;
    ::close(reader);
    ASSERT_TRUE(status) << "still running 5 s after " << c.name;
    EXPECT_EQ(*status, 128 + c.signal);
    EXPECT_GE(took, 900ms) << "the watchdog gives the normal shutdown its second";
    EXPECT_LT(took, 1500ms);
    EXPECT_NE(ReadAll(dir.path() / "out.txt").find("still running a second after the signal"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Each, ShutdownSignals,
                         testing::Values(SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"},
                                         SignalCase{SIGHUP, "SIGHUP"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShutdownSignal, ASecondOneEndsTheGameAtOnce) {
    TempDir dir;
    const fs::path fifo = dir.path() / "dump.fifo";
    ASSERT_TRUE(MakeFileKind(FileKind::Pipe, fifo));
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Child child({"--headless", "--frames", "2", "--scene", "sc_inGame", "--data-dir",
                 (dir.path() / "data").string(), "--dump", fifo.string()},
                dir.path() / "out.txt");
    ASSERT_TRUE(child.started());
    pollfd wait{reader, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 60000), 1) << ReadAll(dir.path() / "out.txt");
    std::this_thread::sleep_for(200ms);
    child.Send(SIGTERM);
    std::this_thread::sleep_for(100ms);
    const auto sent = Clock::now();
    child.Send(SIGINT);
    const auto status = child.WaitFor(5s);
    const auto took = Clock::now() - sent;
    ::close(reader);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 128 + SIGINT);
    EXPECT_LT(took, 500ms);
    EXPECT_NE(ReadAll(dir.path() / "out.txt").find("a second signal, ending at once"), std::string::npos);
}

}  // namespace
}  // namespace qw::test
