#include "platform/system/prefs_store.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/system/log.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {
namespace {

constexpr const char* kStatementSql[] = {
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key, value FROM prefs ORDER BY key",
};

// Binds text without copying; an empty view may have no data, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Leaves a statement reset when a call is done with it, so that no read transaction stays open.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        if (statement != nullptr) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

// Runs one statement; returns its result code and, on failure, sets error. Rows are discarded, except that
// the first column of the first row goes to firstValue when given.
int Run(sqlite3* db, const char* sql, std::string& error, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (firstValue != nullptr) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                firstValue = nullptr;
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc;
}

// Conditions that say nothing about the file itself: it is kept where it is.
bool Passing(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

// "<file>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... added when that name is taken.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = file;
    base += stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::symlink_status(candidate, ec).type() != std::filesystem::file_type::not_found;
         ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

// The journal files that belong to a database file go with it; the shared-memory index is rebuilt anyway.
void MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    std::filesystem::path shm = file;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
}

// Why the file at path is unusable without asking SQLite, which would delete a WAL beside a file that is not
// a database when closing it; empty when the file is missing, empty or starts as a database does.
std::string ObviousProblem(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (std::filesystem::file_size(path, ec) == 0 || ec) return {};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof kMagic] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};  // SQLite reports what is wrong
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got != sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return "not an SQLite database";
    return {};
}

PreferencesStore* g_bound = nullptr;

PreferencesStore& StandIn() {
    static PreferencesStore store;
    return store;
}

}  // namespace

PreferencesStore::PreferencesStore() {
    OpenMemory();
}

PreferencesStore::~PreferencesStore() {
    if (g_bound == this) g_bound = nullptr;
    Detach();
}

int PreferencesStore::Attach(const std::filesystem::path& file, std::string& error) {
    Detach();
    const bool onDisk = !file.empty();
    const std::string name = onDisk ? file.string() : std::string(":memory:");
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Detach();
        return rc;
    }
    sqlite3_busy_timeout(db_, 1000);
    if (onDisk) {
        // Each write is its own transaction, appended to the WAL before the call returns: a killed process
        // loses nothing. NORMAL syncs at checkpoints, not at every commit, which keeps a write off the disk's
        // flush latency; only a power cut can take back the last commits.
        std::string mode, check;
        rc = Run(db_, "PRAGMA journal_mode = WAL", error, &mode);
        if (rc == SQLITE_OK && (mode != "wal" || sqlite3_db_readonly(db_, "main") == 1)) {
            error = "the file is read-only";
            rc = SQLITE_READONLY;
        }
        if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA synchronous = NORMAL", error);
        if (rc == SQLITE_OK) rc = Run(db_, "PRAGMA quick_check", error, &check);
        if (rc == SQLITE_OK && check != "ok") {
            error = "integrity check: " + check;
            rc = SQLITE_CORRUPT;
        }
    }
    if (rc == SQLITE_OK)
        rc = Run(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 error);
    for (int i = 0; rc == SQLITE_OK && i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                                nullptr);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
    }
    if (rc != SQLITE_OK) Detach();
    return rc;
}

void PreferencesStore::Detach() {
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    persistent_ = false;
}

void PreferencesStore::OpenMemory() {
    std::string error;
    if (Attach({}, error) != SQLITE_OK)
        Debug::LogError("preferences store: cannot even open one in memory: " + error);
}

bool PreferencesStore::Open(const std::filesystem::path& path) {
    Detach();
    path_ = path;
    movedAside_.clear();
    const std::string shown = path.string();
    const std::string inMemory = "; starting empty in memory, nothing will be saved";

    std::error_code ec;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("preferences store " + shown + ": cannot create its folder (" + ec.message() + ")" +
                        inMemory);
        OpenMemory();
        return false;
    }

    std::string problem = ObviousProblem(path);
    int rc = problem.empty() ? Attach(path, problem) : SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        persistent_ = true;
        return true;
    }
    if (Passing(rc)) {
        Debug::LogError("preferences store " + shown + " cannot be used now (" + problem +
                        "); left as it is" + inMemory);
        OpenMemory();
        return false;
    }
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        Debug::LogError("preferences store " + shown + " cannot be created (" + problem + ")" + inMemory);
        OpenMemory();
        return false;
    }

    std::filesystem::path aside = AsidePath(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("preferences store " + shown + " cannot be read (" + problem + ") nor moved aside (" +
                        ec.message() + ")" + inMemory);
        OpenMemory();
        return false;
    }
    MoveCompanions(path, aside);
    movedAside_ = aside;

    std::string again;
    if (Attach(path, again) == SQLITE_OK) {
        persistent_ = true;
        Debug::LogError("preferences store " + shown + " could not be read (" + problem + "); moved it to " +
                        aside.string() + ", starting empty");
        return true;
    }
    Debug::LogError("preferences store " + shown + " could not be read (" + problem + "); moved it to " +
                    aside.string() + ", but a new one cannot be made there (" + again + ")" + inMemory);
    OpenMemory();
    return false;
}

void PreferencesStore::Close() {
    Detach();
    path_.clear();
    movedAside_.clear();
    OpenMemory();
}

sqlite3_stmt* PreferencesStore::Begin(Statement which, std::string_view key) const {
    sqlite3_stmt* statement = statements_[which];
    if (statement != nullptr && which != kAll) BindText(statement, 1, key);
    return statement;
}

void PreferencesStore::Fail(std::string_view action, std::string_view key) const {
    std::string line =
        "preferences store " + (persistent_ ? path_.string() : std::string("(in memory)")) + ": ";
    line += action;
    line += " '";
    line += key;
    line += "' failed: ";
    line += db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
    Debug::LogError(line);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    Reset statement{Begin(kHas, key)};
    if (statement.statement == nullptr) return false;
    int rc = sqlite3_step(statement.statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    return rc == SQLITE_ROW;
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    Reset statement{Begin(kGet, key)};
    if (statement.statement == nullptr) return defaultValue;
    int rc = sqlite3_step(statement.statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Fail("reading", key);
        return defaultValue;
    }
    if (sqlite3_column_type(statement.statement, 0) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(statement.statement, 0);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return defaultValue;  // not written by this store
    return static_cast<std::int32_t>(value);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Reset statement{Begin(kGet, key)};
    if (statement.statement == nullptr) return std::string(defaultValue);
    int rc = sqlite3_step(statement.statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Fail("reading", key);
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(statement.statement, 0) != SQLITE_TEXT) return std::string(defaultValue);
    return ColumnText(statement.statement, 0);
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Reset statement{Begin(kSet, key)};
    if (statement.statement == nullptr) return;
    sqlite3_bind_int(statement.statement, 2, value);
    if (sqlite3_step(statement.statement) != SQLITE_DONE) return Fail("writing", key);
    StorageWritten();
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Reset statement{Begin(kSet, key)};
    if (statement.statement == nullptr) return;
    BindText(statement.statement, 2, value);
    if (sqlite3_step(statement.statement) != SQLITE_DONE) return Fail("writing", key);
    StorageWritten();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    Reset statement{Begin(kDelete, key)};
    if (statement.statement == nullptr) return;
    if (sqlite3_step(statement.statement) != SQLITE_DONE) return Fail("deleting", key);
    StorageWritten();
}

std::vector<PreferencesStore::Entry> PreferencesStore::Entries() const {
    std::vector<Entry> entries;
    Reset statement{Begin(kAll, {})};
    if (statement.statement == nullptr) return entries;
    int rc;
    while ((rc = sqlite3_step(statement.statement)) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.statement;
        Entry entry{ColumnText(row, 0), {}};
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
            entry.value = static_cast<std::int32_t>(sqlite3_column_int64(row, 1));
        else
            entry.value = ColumnText(row, 1);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Fail("listing", "*");
    return entries;
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    for (Entry& entry : Entries()) keys.push_back(std::move(entry.key));
    return keys;
}

void PlayerPrefs::Bind(PreferencesStore* store) {
    g_bound = store;
    if (store == nullptr) StandIn().Close();
}

PreferencesStore* PlayerPrefs::Bound() {
    return g_bound;
}

PreferencesStore& PlayerPrefs::Store() {
    return g_bound != nullptr ? *g_bound : StandIn();
}

}  // namespace qw
