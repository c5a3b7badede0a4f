/*
 * Every operation on the outbox is one SQL statement, prepared, bound, stepped and finalised
 * inside the call by a local Query; with no explicit transaction, SQLite commits each write by
 * itself. The constructor tries the given file, then a fresh one in its place, then memory, and
 * only after that reads or makes the device key, which needs the meta table. If nothing opens, db_
 * stays null: reads come back empty and writes do nothing.
 */
#include "platform/sdk/remote_outbox.hpp"

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <system_error>
#include <utility>

#include "platform/sdk/sdk_log.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {

namespace {

// Run at every open, so it must be harmless on a file that already has the tables; a column added
// here would not reach such a file. AUTOINCREMENT never hands out a seq again after its row is
// deleted, so a late RemoveScore cannot hit a newer score.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(seq INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, run BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL,"
    " steps INTEGER NOT NULL, sent REAL NOT NULL);";

constexpr std::string_view kDeviceKey = "deviceKey";

// One prepared statement, finalised with the object.
class Query {
  public:
    Query(sqlite3* db, const char* sql) {
        // With no database, or SQL that fails to prepare, statement_ stays null; SQLite refuses
        // binds on null, and Row and Run return false, so callers need no check of their own.
        // Parameters count from 1, columns from 0.
        if (db) sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    Query& Text(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& Int(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    Query& Real(int index, double value) {
        sqlite3_bind_double(statement_, index, value);
        return *this;
    }
    Query& Blob(int index, const std::vector<std::uint8_t>& bytes) {
        sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Row() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
    bool Run() {
        if (!statement_) return false;
        const bool done = sqlite3_step(statement_) == SQLITE_DONE;
        // Only a write that ran to completion is announced; a constraint failure or a busy
        // database returns false without it.
        if (done) StorageWritten();
        return done;
    }
    std::int64_t IntAt(int column) const { return sqlite3_column_int64(statement_, column); }
    double RealAt(int column) const { return sqlite3_column_double(statement_, column); }
    std::string TextAt(int column) const {
        const auto* text = sqlite3_column_text(statement_, column);
        // The text pointer is fetched before the byte count, since sqlite3_column_text may convert
        // the value and change its length.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::vector<std::uint8_t> BlobAt(int column) const {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
        return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string NewDeviceKey() {
    std::random_device source;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t word = source();
        // Takes each word four bits at a time from the top: 8 words of 8 digits make a key of 64
        // characters.
        for (int shift = 28; shift >= 0; shift -= 4) key.push_back(kDigits[(word >> shift) & 15]);
    }
    return key;  // 256 bits
}

}  // namespace

void RemoteOutbox::CloseDb::operator()(sqlite3* db) const {
    // sqlite3_close refuses while a statement is still open, so no Query may outlive the method
    // that made it.
    sqlite3_close(db);
}

RemoteOutbox::RemoteOutbox(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    std::string removed;
    const std::string notAFile = CheckDatabasePath(file_, removed);
    if (!removed.empty()) LogSdkError("game services: " + removed);
    persistent_ = notAFile.empty() && TryOpen(file_.string());
    if (!persistent_ && notAFile.empty() && std::filesystem::exists(file_, ignored)) {
        // Kept for a person to look at; a fresh file takes its place.
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        std::error_code error;
        std::filesystem::rename(file_, aside, error);
        // SQLite finds these side files by the database's name, so a leftover WAL from the old
        // file must not lie beside the new one.
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix, ignored);
        if (!error) {
            LogSdkError("game services: " + file_.string() + " is not a database; moved to " +
                        aside.string());
            persistent_ = TryOpen(file_.string());
        }
    }
    if (!persistent_) {
        LogSdkError("game services: cannot keep the queue in " + file_.string() +
                    (notAFile.empty() ? std::string() : " (" + notAFile + ")") +
                    "; it lasts only until the game closes");
        // persistent_ stays false here even when this succeeds, so callers can tell that the queue
        // ends with the process.
        TryOpen(":memory:");
    }
    deviceKey_ = Value(kDeviceKey);
    // A missing key reads as an empty string, so a first launch and a stored key that is too short
    // both get a new one. In memory the new key lasts for this launch only.
    if (deviceKey_.size() < 16) {
        deviceKey_ = NewDeviceKey();
        SetValue(kDeviceKey, deviceKey_);
    }
}

RemoteOutbox::~RemoteOutbox() = default;

// Opening alone proves little: SQLite reads the file's contents only when a statement needs them,
// so a file that is no database usually fails in the statements below. On failure the handle is
// closed before returning, leaving the constructor free to move the file.
bool RemoteOutbox::TryOpen(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is checked, because SQLite usually returns a handle even when opening fails,
    // and it still has to be closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        db_.reset();
        return false;
    }
    sqlite3_busy_timeout(db_.get(), 250);
    // As the other stores: each commit is in the WAL when the call returns.
    if (Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=NORMAL;") && Exec(kSchema)) return true;
    db_.reset();
    return false;
}

bool RemoteOutbox::Exec(const char* sql) const {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string RemoteOutbox::Value(std::string_view key) const {
    Query q(db_.get(), "SELECT value FROM meta WHERE key = ?1;");
    q.Text(1, key);
    return q.Row() ? q.TextAt(0) : std::string();
}

void RemoteOutbox::SetValue(std::string_view key, std::string_view value) {
    Query q(db_.get(),
            "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
    q.Text(1, key).Text(2, value).Run();
}

bool RemoteOutbox::PushScore(std::string_view leaderboard, std::int64_t score,
                             const std::vector<std::uint8_t>& run) {
    if (ScoreCount() >= kMaxScores) {
        // Among equal lowest scores the newest goes first. If a full queue's lowest is 100, held
        // by seq 5 and seq 9, a new 100 is refused, while 101 removes seq 9 and is queued.
        Query lowest(db_.get(), "SELECT seq, score FROM scores ORDER BY score ASC, seq DESC LIMIT 1;");
        if (!lowest.Row() || lowest.IntAt(1) >= score) return false;
        RemoveScore(lowest.IntAt(0));
    }
    Query q(db_.get(), "INSERT INTO scores(leaderboard, score, run) VALUES(?1, ?2, ?3);");
    return q.Text(1, leaderboard).Int(2, score).Blob(3, run).Run();
}

// Only reads: the row stays queued until RemoveScore is called with its seq, so a launch that ends
// in between still has the score.
std::optional<QueuedScore> RemoteOutbox::OldestScore() const {
    Query q(db_.get(), "SELECT seq, leaderboard, score, run FROM scores ORDER BY seq LIMIT 1;");
    if (!q.Row()) return std::nullopt;
    return QueuedScore{q.IntAt(0), q.TextAt(1), q.IntAt(2), q.BlobAt(3)};
}

void RemoteOutbox::RemoveScore(std::int64_t seq) {
    Query q(db_.get(), "DELETE FROM scores WHERE seq = ?1;");
    q.Int(1, seq).Run();
}

std::size_t RemoteOutbox::ScoreCount() const {
    Query q(db_.get(), "SELECT COUNT(*) FROM scores;");
    return q.Row() ? static_cast<std::size_t>(q.IntAt(0)) : 0;
}

std::vector<KeptAchievement> RemoteOutbox::Achievements() const {
    std::vector<KeptAchievement> out;
    Query q(db_.get(), "SELECT id, progress, steps, sent FROM achievements ORDER BY id;");
    while (q.Row())
        out.push_back({q.TextAt(0), q.RealAt(1), static_cast<std::int32_t>(q.IntAt(2)), q.RealAt(3)});
    return out;
}

void RemoteOutbox::SaveAchievement(std::string_view id, double progress, std::int32_t steps) {
    // A new row starts with nothing sent; an existing one keeps its sent value, so saving progress
    // never forgets what was acknowledged.
    Query q(db_.get(),
            "INSERT INTO achievements(id, progress, steps, sent) VALUES(?1, ?2, ?3, 0)"
            " ON CONFLICT(id) DO UPDATE SET progress = ?2, steps = ?3;");
    q.Text(1, id).Real(2, progress).Int(3, steps).Run();
}

void RemoteOutbox::MarkSent(std::string_view id, double progress) {
    // Answers may come out of order: after 70 is acknowledged, a late 40 leaves sent at 70. An id
    // without a row changes nothing.
    Query q(db_.get(), "UPDATE achievements SET sent = MAX(sent, ?2) WHERE id = ?1;");
    q.Text(1, id).Real(2, progress).Run();
}

}  // namespace qw
