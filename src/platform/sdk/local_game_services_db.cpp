/*
 * Stores achievement states and scores through one SQLite connection that the constructor tries to
 * set up. TryOpen checks the path, opens it, creates the tables and prepares the two write
 * statements, and hands back a connection only when all of that worked. Content SQLite cannot read
 * as a database leads through MoveAside to a second and last attempt. Writes bind the kept
 * statements and run through Step, while reads prepare a statement of their own. With no
 * connection, reads give empty lists and writes give false.
 */
#include "platform/sdk/local_game_services_db.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/number_range.hpp"
#include "platform/sdk/sdk_log.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {

namespace {

// The id is the primary key, so a save can replace an achievement's row; scores have no such key
// and pile up. The index serves the board filter and the score order of Scores. IF NOT EXISTS lets
// this run at each opening.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements("
    " id TEXT PRIMARY KEY NOT NULL,"
    " progress REAL NOT NULL,"
    " steps INTEGER NOT NULL,"
    " unlocked INTEGER NOT NULL,"
    " updated_at_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores("
    " leaderboard TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reported_at_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores(leaderboard, score DESC);";

// SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the characters must
// stay put until the statement has run. Parameter indexes start at 1.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The view outlives the statement's use: it is reset before the caller's string goes away.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // Asked for before the byte count, so that the count below is that of the UTF-8 text.
    const auto* text = sqlite3_column_text(statement, column);
    // SQL NULL arrives as a null pointer and becomes an empty string.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// SQLite refuses to close a connection that still has prepared statements, so they have to be
// finalized before this runs.
void LocalGameServicesDb::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void LocalGameServicesDb::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// One retry at most. If the bad file could not be moved, the second attempt meets it again and the
// database stays closed.
LocalGameServicesDb::LocalGameServicesDb(std::filesystem::path file) : file_(std::move(file)) {
    switch (TryOpen()) {
        case OpenResult::Ok:
            return;
        case OpenResult::Failed:
            return;
        case OpenResult::NotADatabase:
            MoveAside();
            if (TryOpen() != OpenResult::Ok) {
                saveAchievement_.reset();
                addScore_.reset();
                db_.reset();
            }
            return;
    }
}

// Members go in reverse order of declaration, so both statements are finalized before the
// connection closes.
LocalGameServicesDb::~LocalGameServicesDb() = default;

LocalGameServicesDb::OpenResult LocalGameServicesDb::TryOpen() {
    // Statements first, then the connection they belong to.
    saveAchievement_.reset();
    addScore_.reset();
    db_.reset();

    // A folder that cannot be made is not reported here: opening the file then fails and is
    // logged.
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    // A pipe or a device where the file belongs would have SQLite wait on it or read it without end.
    std::string removed;
    notAFile_ = CheckDatabasePath(file_, removed);
    if (!removed.empty()) LogSdkError("game services: " + removed);
    // Leaves before SQLite touches the path; the reason stays in notAFile_ for MoveAside to log.
    if (!notAFile_.empty()) return OpenResult::NotADatabase;

    sqlite3* raw = nullptr;
    // Success here does not prove the file is a database: SQLite reads the header later, so a
    // foreign file shows itself in the statements below.
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // sqlite hands back a handle even on failure; it must be closed
    if (rc != SQLITE_OK) {
        // Logged while the handle still exists, since the message is read from it.
        LogFailure("cannot open");
        db_.reset();
        return OpenResult::Failed;
    }
    // Waits up to 250 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_.get(), 250);

    // As the preferences store: every commit is in the WAL when the call returns, so a killed
    // process loses nothing, and only checkpoints wait for the disk (a run reports every few frames).
    const bool ready =
        Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=NORMAL;") && Exec(kSchema);
    if (ready) {
        // The first save of an id inserts a row and later ones overwrite it; "excluded" names the
        // values the insert would have written. The numbered parameters match the binding order in
        // SaveAchievement.
        saveAchievement_ = Prepare(
            "INSERT INTO achievements(id, progress, steps, unlocked, updated_at_ms) VALUES(?1, ?2, ?3, ?4, "
            "?5)"
            " ON CONFLICT(id) DO UPDATE SET progress = excluded.progress, steps = excluded.steps,"
            " unlocked = excluded.unlocked, updated_at_ms = excluded.updated_at_ms;");
        addScore_ =
            Prepare("INSERT INTO scores(leaderboard, player, score, reported_at_ms) VALUES(?1, ?2, ?3, ?4);");
        if (saveAchievement_ && addScore_) return OpenResult::Ok;
    }

    // The low byte of an extended code is its primary code: 267, a special case of corruption,
    // gives 11, SQLITE_CORRUPT.
    const int code = sqlite3_extended_errcode(db_.get()) & 0xff;
    const bool notADatabase = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    // The other case is logged by MoveAside, with where the file went.
    if (!notADatabase) LogFailure("cannot prepare");
    saveAchievement_.reset();
    addScore_.reset();
    db_.reset();
    return notADatabase ? OpenResult::NotADatabase : OpenResult::Failed;
}

// Runs after TryOpen has let go of the file. Renaming keeps the old content; if it fails, the
// journals are left alone too.
void LocalGameServicesDb::MoveAside() {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + Timestamp();
    std::error_code error;
    const std::string what = notAFile_.empty() ? std::string(" is not a database") : " " + notAFile_;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        LogSdkError("game services: " + file_.string() + what +
                    " and cannot be moved aside: " + error.message());
        return;
    }
    // Journals of the broken file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file_;
        journal += suffix;
        std::filesystem::remove(journal, error);
    }
    LogSdkError("game services: " + file_.string() + what + "; moved to " + aside.string() +
                " and started afresh");
}

bool LocalGameServicesDb::Exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

LocalGameServicesDb::Statement LocalGameServicesDb::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    // The length of -1 reads the SQL up to its terminator. A failure gives an empty Statement,
    // which callers must test.
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

// Runs a bound write once and leaves the statement ready for the next one, whether it worked or
// not.
bool LocalGameServicesDb::Step(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    // Resetting ends the run, and clearing drops the pointers BindText stored, before the caller's
    // strings can go away.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        StorageWritten();
        return true;
    }
    LogFailure(what);
    return false;
}

void LocalGameServicesDb::LogFailure(std::string_view what) const {
    const char* detail = db_ ? sqlite3_errmsg(db_.get()) : "no database";
    LogSdkError("game services: " + std::string(what) + " " + file_.string() + ": " + detail);
}

// The rows come in no promised order, and a closed database looks the same as an empty table.
std::vector<StoredAchievement> LocalGameServicesDb::LoadAchievements() const {
    std::vector<StoredAchievement> rows;
    if (!db_) return rows;
    Statement select = Prepare("SELECT id, progress, steps, unlocked, updated_at_ms FROM achievements;");
    if (!select) return rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        rows.push_back(StoredAchievement{ColumnText(select.get(), 0), sqlite3_column_double(select.get(), 1),
                                         InRange<std::int32_t>(sqlite3_column_int64(select.get(), 2)),
                                         sqlite3_column_int(select.get(), 3) != 0,
                                         sqlite3_column_int64(select.get(), 4)});
    }
    return rows;
}

bool LocalGameServicesDb::SaveAchievement(std::string_view id, double progress, std::int32_t steps,
                                          bool unlocked, std::int64_t atMs) {
    // This covers the statement too: TryOpen leaves db_ set only when both writes are prepared.
    if (!db_) return false;
    sqlite3_stmt* s = saveAchievement_.get();
    BindText(s, 1, id);
    sqlite3_bind_double(s, 2, progress);
    sqlite3_bind_int(s, 3, steps);
    sqlite3_bind_int(s, 4, unlocked ? 1 : 0);
    sqlite3_bind_int64(s, 5, atMs);
    return Step(s, "cannot save an achievement in");
}

// Keeps each report, not just the best: 500 and then 300 make two rows.
bool LocalGameServicesDb::AddScore(std::string_view leaderboardId, std::string_view player,
                                   std::int64_t score, std::int64_t atMs) {
    if (!db_) return false;
    sqlite3_stmt* s = addScore_.get();
    BindText(s, 1, leaderboardId);
    BindText(s, 2, player);
    sqlite3_bind_int64(s, 3, score);
    sqlite3_bind_int64(s, 4, atMs);
    return Step(s, "cannot add a score to");
}

// With 900 at time 20, 900 at time 10 and 950, the order is 950, the 900 from time 10, then the
// other. Rowid settles scores of the same millisecond.
std::vector<StoredScore> LocalGameServicesDb::Scores(std::string_view leaderboardId,
                                                     std::size_t limit) const {
    std::vector<StoredScore> rows;
    if (!db_) return rows;
    Statement select = Prepare(
        "SELECT player, score, reported_at_ms FROM scores WHERE leaderboard = ?1"
        " ORDER BY score DESC, reported_at_ms ASC, rowid ASC LIMIT ?2;");
    if (!select) return rows;
    BindText(select.get(), 1, leaderboardId);
    // A limit of 0 gives no rows; one too large for the signed type turns negative, which SQLite
    // takes as no limit.
    sqlite3_bind_int64(select.get(), 2, static_cast<sqlite3_int64>(limit));
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        rows.push_back(StoredScore{ColumnText(select.get(), 0), sqlite3_column_int64(select.get(), 1),
                                   sqlite3_column_int64(select.get(), 2)});
    }
    return rows;
}

std::int64_t LocalGameServicesDb::TotalChanges() const {
    return db_ ? sqlite3_total_changes64(db_.get()) : 0;
}

}  // namespace qw
