/*
 * Judges a submitted run by replaying it in a separate verifier process and turning that process's
 * end and output into a Verdict. MakeReplayVerifier settles on a program, asks it for its
 * fingerprint and builds the ReplayVerifier, so a verifier that cannot run is found before a run
 * is judged. Verify then checks the size, passes the gate, writes the run into a private folder,
 * starts the child under limits and sorts out how it ended; a clean exit alone leads to Read,
 * which parses the printed lines. Refusals carry 422 when the run is to blame, 500 when the check
 * itself failed and 503 when the gate is full.
 */
#include "replay_verifier.hpp"

#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "admission_gate.hpp"
#include "child_process.hpp"
#include "digests.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces AddressSanitizer through __has_feature. The test is nested because a
// preprocessor without __has_feature could not parse the inner line.
#define QW_SERVER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro instead.
#define QW_SERVER_ASAN 1
#endif

namespace qw::server {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kRefused = 422;  // the run's fault
constexpr int kBroken = 500;   // the check's fault: the client may send the run again later

// Leaves accepted false and height 0, as Verdict sets them by default.
Verdict Refuse(int status, std::string code, std::string reason) {
    Verdict v;
    v.status = status;
    v.code = std::move(code);
    v.reason = std::move(reason);
    return v;
}

// A private folder for one replay, gone with it.
class WorkFolder {
  public:
    // mkdtemp replaces the six X's in the string's own buffer and creates the folder with access
    // for its owner only, so pattern holds the real name afterwards.
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "qw-verify-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for a replay");
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor; what
    // could not be removed stays on disk.
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The environment a verifier gets: nothing of the server's but the sanitizers' settings.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env{"LC_ALL=C"};
    // A variable that is not set is left out rather than passed on empty.
    for (const char* key : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(key)) env.push_back(std::string(key) + "=" + value);
    }
    return env;
}

// Splits at newlines without adding an empty line after a final one: "a\nb\n" gives "a" and "b",
// while "a\n\nb" gives three lines, the middle one empty.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The game's last complaint on stderr, with the private file's name taken out: one line for a person.
std::string Complaint(const std::string& err, const std::string& runPath) {
    // Ends up as the last line that is not empty, so a trailing blank line does not hide the
    // message.
    std::string last;
    for (const auto& line : Lines(err))
        if (!line.empty()) last = line;
    // The prefixes are tried once each in this order, so stacked ones come off together:
    // "quarnwick-verify: --replay: bad call" becomes "bad call".
    for (const std::string prefix : {"quarnwick-verify: ", "quarnwick: ", "--replay: "}) {
        if (last.rfind(prefix, 0) == 0) last.erase(0, prefix.size());
    }
    // The 2 counts the colon and the space after the path.
    if (last.rfind(runPath + ": ", 0) == 0) last.erase(0, runPath.size() + 2);
    if (last.size() > 200) last.resize(200);
    return last.empty() ? "no reason given" : last;
}

// Judges by the text on stderr, because running out of memory has no exit status or signal of its
// own. Verify asks this both for a child that died on a signal and for one that exited with an
// error.
bool OutOfMemory(const std::string& err) {
    return err.find("bad_alloc") != std::string::npos || err.find("out of memory") != std::string::npos;
}

// contains comes first because operator[] on a const json needs the key to exist. A number written
// as 3.0 is a float and does not pass.
bool IsInt(const json& j, const char* key) {
    return j.contains(key) && j[key].is_number_integer();
}

// The verdict of a verifier that ran to its end and printed its lines.
Verdict Read(const std::string& out) {
    const auto lines = Lines(out);
    std::vector<json> parsed;
    for (const auto& line : lines) {
        // With exceptions off, bad text gives a discarded value instead of a throw. An empty line
        // between the others is bad text too and fails the whole answer.
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return Refuse(kBroken, "replay_failed", "the verifier's answer is not JSON");
        parsed.push_back(std::move(j));
    }
    // One object with exactly two strings, refused and reason, is the verifier's own refusal; it
    // arrives with exit status 0, since Verify calls Read for no other.
    if (parsed.size() == 1 && parsed[0].size() == 2 && parsed[0].contains("refused") &&
        parsed[0]["refused"].is_string() && parsed[0].contains("reason") && parsed[0]["reason"].is_string()) {
        const std::string code = parsed[0]["refused"];
        // Codes on this list reach the client as the run's fault. An unknown one becomes a 500, so
        // a new code in the verifier must be added here as well.
        for (const char* known :
             {"damaged_run", "version_mismatch", "assets_mismatch", "build_mismatch", "run_too_long"}) {
            if (code == known) return Refuse(kRefused, code, parsed[0]["reason"]);
        }
        return Refuse(kBroken, "replay_failed", "the verifier refused with an unknown code");
    }
    // A finished replay prints two objects: the first with frames, recordedHeight and playDigest,
    // the second with score. Empty output has no objects and is refused here too.
    if (parsed.size() != 2 || !IsInt(parsed[0], "frames") || !IsInt(parsed[0], "recordedHeight") ||
        !parsed[0].contains("playDigest") || !parsed[0]["playDigest"].is_string() ||
        !IsSha256Hex(parsed[0]["playDigest"].get_ref<const std::string&>()) || !parsed[1].contains("score")) {
        return Refuse(kBroken, "replay_failed", "the verifier's answer is not a replay's report");
    }
    // Replayed to its end with no bunny left to read a height from: the run's doing, not the check's.
    if (!parsed[1]["score"].is_number_integer())
        return Refuse(kRefused, "damaged_run", "the replay ends with no height to read");
    const auto recorded = parsed[0]["recordedHeight"].get<std::int64_t>();
    const auto height = parsed[1]["score"].get<std::int64_t>();
    // The file's claim must match exactly: a recorded 120 that replays to 118 is refused, and so
    // is a recorded 118 that replays to 120.
    if (recorded != height) {
        return Refuse(kRefused, "height_mismatch",
                      "the run file says it reached " + std::to_string(recorded) + " but it replays to " +
                          std::to_string(height));
    }
    Verdict v;
    v.accepted = true;
    v.height = height;
    v.playDigest = parsed[0]["playDigest"];
    return v;
}

int WorkersOf(const VerifierConfig& config) {
    return config.workers > 0 ? config.workers : UsableCores();
}

// With workers and queue both 0 on eight usable cores, this gives eight workers and a queue of
// eight.
int QueueOf(const VerifierConfig& config) {
    return config.queue > 0 ? config.queue : WorkersOf(config);
}

// memoryMb is widened to 64 bits before the shift turns it into bytes: 512 becomes 536870912. At
// 0, or where memory cannot be limited, memoryBytes keeps its default.
ChildLimits LimitsOf(const VerifierConfig& config) {
    ChildLimits limits;
    limits.wallSeconds = config.seconds;
    if (CanLimitMemory() && config.memoryMb > 0)
        limits.memoryBytes = static_cast<std::uint64_t>(config.memoryMb) << 20;
    return limits;
}

}  // namespace

int UsableCores() {
    // The cores this process may run on, which taskset or a container may have narrowed.
    cpu_set_t set;
    // Pid 0 means the calling thread. If the call fails, the fallback may report 0 for an unknown
    // count, so both ways are raised to at least 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool CanLimitMemory() {
#ifdef QW_SERVER_ASAN
    return false;
#else
    return true;
#endif
}

// Defined here so that the header needs no AdmissionGate. Holds the worker count as settled at
// construction, after a configured 0 was replaced by the usable cores.
struct ReplayVerifier::Pool {
    explicit Pool(int workers, int queue) : workers(workers), gate(workers, queue) {}
    int workers;
    AdmissionGate gate;
};

// Members are initialised in the order the class declares them, so pool_ reads config_ after the
// move into it. Declaring pool_ first would break that.
ReplayVerifier::ReplayVerifier(VerifierConfig config, VerifierBuild build)
    : config_(std::move(config)),
      build_(std::move(build)),
      pool_(std::make_unique<Pool>(WorkersOf(config_), QueueOf(config_))) {}

// Defaulted here, where Pool is complete; unique_ptr could not delete it from the header.
ReplayVerifier::~ReplayVerifier() = default;

int ReplayVerifier::workers() const {
    return pool_->workers;
}

int ReplayVerifier::queue() const {
    return QueueOf(config_);
}

Verdict ReplayVerifier::Verify(std::string_view runFile) {
    // Checked before the gate, so a file that is too long takes no worker's place.
    if (static_cast<std::int64_t>(runFile.size()) > config_.maxRunBytes) {
        return Refuse(kRefused, "run_too_long",
                      "the run file is " + std::to_string(runFile.size()) + " bytes; this server takes " +
                          std::to_string(config_.maxRunBytes) + " at most");
    }
    // pass is held until Verify returns. It is declared before folder and so destroyed after it:
    // the files are gone before the pass is.
    auto pass = pool_->gate.Enter();
    if (!pass) return Refuse(503, "verifier_busy", "every replay worker is busy; send the run again later");

    const WorkFolder folder;
    const fs::path run = folder.path() / "run.qwrun";
    {
        // The inner block closes the file before the child opens it. A failed open or write leaves
        // the stream in a failed state, which the test of flush below catches.
        std::ofstream file(run, std::ios::binary);
        file.write(runFile.data(), static_cast<std::streamsize>(runFile.size()));
        if (!file.flush())
            return Refuse(kBroken, "replay_failed", "the run could not be written for its replay");
    }
    // The verifier's work folder lies inside the private one and is removed with it.
    std::vector<std::string> args{config_.binary,
                                  "--run",
                                  run.string(),
                                  "--work-dir",
                                  (folder.path() / "data").string(),
                                  "--max-frames",
                                  std::to_string(config_.maxRunFrames)};
    if (!config_.assets.empty()) {
        args.push_back("--assets");
        args.push_back(config_.assets);
    }
    const ChildResult child = RunChild(args, ChildEnvironment(), LimitsOf(config_));
    using End = ChildResult::End;
    switch (child.end) {
        case End::NotStarted:
            return Refuse(kBroken, "replay_failed", "the verifier could not be started");
        case End::TimedOut:
            // dump prints the shortest form, 2.5 rather than the 2.500000 of std::to_string.
            return Refuse(kRefused, "replay_timeout",
                          "the replay took longer than " + json(config_.seconds).dump() + " s");
        case End::OutputTooLong:
            return Refuse(kBroken, "replay_failed", "the verifier said too much");
        case End::Signalled:
            // The kernel sends SIGXCPU at a soft CPU limit and SIGKILL at the hard one, so both
            // are read as too much CPU time.
            if (child.status == SIGXCPU || child.status == SIGKILL)
                return Refuse(kRefused, "replay_timeout", "the replay used more CPU time than it may");
            // An uncaught bad_alloc ends in abort, so lack of memory can arrive as a signal and
            // must be told apart before the general 500.
            if (OutOfMemory(child.err))
                return Refuse(kRefused, "replay_out_of_memory",
                              "the replay needed more than " + std::to_string(config_.memoryMb) + " MB");
            return Refuse(kBroken, "replay_failed",
                          "the replay stopped on signal " + std::to_string(child.status));
        case End::Exited:
            break;
    }
    // Must come before the test for status 2, or a replay that ran out of memory and exited with 2
    // would be called a damaged run.
    if (child.status != 0 && OutOfMemory(child.err))
        return Refuse(kRefused, "replay_out_of_memory",
                      "the replay needed more than " + std::to_string(config_.memoryMb) + " MB");
    // 2: the game could not play the run on (a call it does not know, a frame past the input).
    if (child.status == 2) return Refuse(kRefused, "damaged_run", Complaint(child.err, run.string()));
    // Other exit codes count as the check's fault, which leaves the client free to send the run
    // again.
    if (child.status != 0)
        return Refuse(kBroken, "replay_failed", "the replay failed: " + Complaint(child.err, run.string()));
    return Read(child.out);
}

std::unique_ptr<ReplayVerifier> MakeReplayVerifier(const VerifierConfig& given,
                                                   const std::vector<std::string>& places) {
    // A copy, because the program found among places is written into it and Verify later runs that
    // same path.
    VerifierConfig config = given;
    if (config.binary.empty()) {
        for (const auto& place : places) {
            // The order of places decides: the first one this process may execute wins.
            if (access(place.c_str(), X_OK) == 0) {
                config.binary = place;
                break;
            }
        }
        if (config.binary.empty()) {
            std::string looked;
            for (const auto& place : places) looked += (looked.empty() ? "" : ", ") + place;
            throw std::runtime_error("verifier: no quarnwick-verify found; looked in " + looked +
                                     " (set verifier.binary in the configuration, or --verifier PATH)");
        }
    } else if (access(config.binary.c_str(), X_OK) != 0) {
        throw std::runtime_error("verifier: " + config.binary + " is not a program this server can run");
    }
    std::vector<std::string> args{config.binary, "--fingerprint"};
    if (!config.assets.empty()) {
        args.push_back("--assets");
        args.push_back(config.assets);
    }
    ChildLimits limits = LimitsOf(config);
    // The start-up question gets at least 30 seconds even when replays get less: 0.01 configured
    // gives 30, 60 stays 60.
    limits.wallSeconds = std::max(30.0, config.seconds);
    const ChildResult child = RunChild(args, ChildEnvironment(), limits);
    // Parsed without exceptions so that output that is not JSON ends in the error below, which
    // quotes the program's own complaint.
    const json answer = json::parse(child.out, nullptr, false);
    if (child.end != ChildResult::End::Exited || child.status != 0 || answer.is_discarded() ||
        !answer.is_object() || !answer.contains("version") || !answer["version"].is_string()) {
        throw std::runtime_error("verifier: " + config.binary + " cannot run: " + Complaint(child.err, ""));
    }
    // Only version is required; the two hashes are empty when the answer lacks them.
    VerifierBuild build{answer["version"], answer.value("assetsHash", ""), answer.value("codeHash", "")};
    return std::make_unique<ReplayVerifier>(std::move(config), std::move(build));
}

}  // namespace qw::server
