#include "platform/system/prefs_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/number_range.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/log.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {
namespace {

// Indexed by PreferencesStore::Statement: the order here must match that enum, because Prepare
// fills statements_[i] from entry i and Begin picks by enum value.
constexpr const char* kStatementSql[] = {
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key, value FROM prefs ORDER BY key",
};

// Binds text without copying; an empty view may have no data, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer, so the caller's text must outlive the step. The
    // bindings are cleared before the public methods return, which leaves no pointer to a caller's
    // text behind.
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is asked for before its byte count, since this call may convert the value and the
    // count must be that of the converted form. Using the count rather than the terminating zero
    // keeps text with zero bytes inside whole.
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Leaves a statement reset when a call is done with it, so that no read transaction stays open.
struct Reset {
    // Null when there was no statement, or when a setter has already reset it by hand and disarmed
    // this guard.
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
    // A failed prepare leaves the statement null, which the finalize below accepts, so both
    // outcomes share one exit.
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (firstValue != nullptr) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                // Dropping the pointer is what limits the capture to the first row; the loop still
                // steps to the end so that a late error is seen.
                firstValue = nullptr;
            }
        }
        // Reaching the end is turned into SQLITE_OK, so callers test for one success code whether
        // preparing or stepping was the last act.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // The message belongs to the connection's latest call, so it is copied before the statement is
    // finalized.
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc;
}

// Only a file that is not a database, or fails its integrity check, is damaged; anything else (read-only
// file or folder, full disk, locks, I/O trouble) says nothing against the values in it, which are kept.
bool Damaged(int rc) {
    // The low byte is the primary result code and higher bits carry detail: SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
    return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB;
}

// Another writer holds the file: reading it would wait for that writer as well.
bool Held(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

// Whether the bytes are UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view s) {
    // Decodes one sequence per round. E2 82 AC starts with n = 2 and cp = 0x2, becomes 0x82 and
    // then 0x20AC, passes the range test, and i moves on by 3.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07u;
        } else {
            // Reached by stray continuation bytes (80 to BF), by C0 and C1, which could only start
            // overlong forms, and by F5 and up, which would pass U+10FFFF.
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is invalid; the test also keeps the index
            // inside the view.
            if (i + k >= s.size()) return false;
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0 and is
        // overlong for three bytes, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives
        // 0x110000.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Bytes as a dump can show them: UTF-8 as it is, other bytes as \xHH.
std::string Escaped(std::string_view s) {
    if (IsUtf8(s)) return std::string(s);
    std::string out;
    for (unsigned char c : s) {
        // Once a text is not UTF-8 as a whole, each byte from 0x80 up is escaped, even those of
        // intact sequences. The backslash is escaped too, so that it cannot be mistaken for the
        // start of an escape: 41 FF 5C becomes A\xff\x5c.
        if (c < 0x80 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// What a dump shows for a stored value the game never writes (a BLOB, a real, NULL, a wide integer).
std::string ForeignValue(sqlite3_stmt* statement, int column) {
    // The type is read before any column call that could convert the value, because SQLite leaves
    // it undefined after a conversion.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_BLOB: {
            // An empty BLOB has a null pointer and size 0; the loop then does not run and the
            // result is x''. The bytes 01 AB give x'01ab'.
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            std::string out = "x'";
            for (int i = 0; i < size; ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
                out += hex;
            }
            return out + "'";
        }
        case SQLITE_NULL:
            return "NULL";
        default:
            // Reals and wide integers arrive here, and SQLite renders them as text.
            return Escaped(ColumnText(statement, column));
    }
}

// "file:" URI of a path, for the read-only ways of opening it.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        // '%', '?' and '#' have a meaning of their own in a URI and would change or cut the path,
        // so they are percent-encoded, as are control and non-ASCII bytes: C3 A9 becomes %C3%A9.
        // Slashes stay as they are.
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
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
    // The name has to be free because a rename would replace a file already there. symlink_status
    // does not follow links, so a dangling link counts as taken too. A second file set aside
    // within the same second ends in "-2", a third in "-3".
    for (int n = 2;
         std::filesystem::symlink_status(candidate, ec).type() != std::filesystem::file_type::not_found;
         ++n) {
        candidate = base;
        candidate += '-';
        candidate += std::to_string(n);
    }
    return candidate;
}

// The journal files that belong to a database file go with it; the shared-memory index is rebuilt anyway.
void MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code ec;
    // SQLite finds a journal by the database's name plus a suffix. Moving it under the new name
    // keeps it with its old database, and keeps it from being found beside the fresh one. Errors
    // are not reported.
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
// A pipe, a socket or a device there would have SQLite wait on it or read it without end: it is no
// store, and goes aside like a damaged file.
std::string ObviousProblem(const std::filesystem::path& path) {
    std::string removed;
    const std::string kind = CheckDatabasePath(path, removed);
    if (!removed.empty()) Debug::LogError("preferences store " + path.string() + ": " + removed);
    if (!kind.empty()) return "it " + kind;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 || ec) return {};
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::string why;
    const int fd = OpenRegularFile(path, O_RDONLY, why);
    if (fd < 0) return {};  // SQLite reports what is wrong
    char header[sizeof kMagic] = {};
    std::size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got != sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return "not an SQLite database";
    return {};
}

// Not owned. A store that is destroyed while bound clears this itself.
PreferencesStore* g_bound = nullptr;

// Built on first use, so the facade works before anything is bound.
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

// Drops whatever was open before, so a failure leaves the store with no database at all; the
// caller must then attach something else, usually through OpenMemory. It does not set persistent_,
// which is Open's task once a file has attached.
int PreferencesStore::Attach(const std::filesystem::path& file, std::string& error) {
    Detach();
    const bool onDisk = !file.empty();
    const std::string name = onDisk ? file.string() : std::string(":memory:");
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             onDisk && !vfs_.empty() ? vfs_.c_str() : nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it carries the better
        // message; there is none when memory ran out. Detach closes it.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Detach();
        return rc;
    }
    // Waits up to a second for another connection's lock before a call gives up with SQLITE_BUSY.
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
        // The check reports what it finds as rows, not as a failed call. Turning that into
        // SQLITE_CORRUPT lets Damaged recognise it, and so lets Open move the file aside.
        if (rc == SQLITE_OK && check != "ok") {
            error = "integrity check: " + check;
            rc = SQLITE_CORRUPT;
        }
    }
    if (rc == SQLITE_OK) rc = Prepare(error);
    if (rc != SQLITE_OK) Detach();
    return rc;
}

int PreferencesStore::Prepare(std::string& error) {
    // The value column has no declared type, so integers and texts are stored as they were bound
    // and the getters can tell them apart.
    int rc = Run(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 error);
    // An existing prefs table of another shape passes the CREATE above and fails here, for example
    // when it has no value column. Statements prepared before the failure stay in the array for
    // Detach to finalize.
    for (int i = 0; rc == SQLITE_OK && i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                                nullptr);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
    }
    return rc;
}

// source may be db_ itself, as when Wrote falls back. That is why the copy is finished before
// Detach closes the old connection, and why a failed copy leaves db_ as it was.
int PreferencesStore::CopyIntoMemory(sqlite3* source, std::string& error) {
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
        if (backup == nullptr) {
            // sqlite3_backup_init stores its error in the destination connection, not in the
            // source.
            rc = sqlite3_errcode(memory);
        } else {
            // -1 copies all pages in one step, so SQLITE_DONE is the only complete result.
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            sqlite3_backup_finish(backup);
        }
    }
    if (rc != SQLITE_OK) {
        error = sqlite3_errstr(rc);
        sqlite3_close_v2(memory);
        return rc;
    }
    Detach();
    db_ = memory;
    rc = Prepare(error);
    // A table of another shape is no store of ours: start empty rather than fail every call.
    if (rc != SQLITE_OK) {
        // The caller still gets the error from Prepare, although the store now has an empty
        // database to work with.
        Detach();
        std::string again;
        if (Attach({}, again) != SQLITE_OK) error += "; " + again;
    }
    return rc;
}

int PreferencesStore::Snapshot(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Asked first so that a missing file gives SQLITE_CANTOPEN, which Damaged does not match: Open
    // then starts in memory and renames nothing.
    if (!std::filesystem::exists(file, ec)) {
        error = "no file";
        return SQLITE_CANTOPEN;
    }
    int rc = SQLITE_CANTOPEN;
    // Read-only first; when even the shared-memory index cannot be made (a read-only folder), as an
    // unchanging file, which reads what the last clean close left.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* source = nullptr;
        rc = sqlite3_open_v2(FileUri(file, query).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             vfs_.empty() ? nullptr : vfs_.c_str());
        std::string check;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(source, 1000);
            rc = Run(source, "PRAGMA quick_check", error, &check);
        } else {
            error = source != nullptr ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
        }
        if (rc == SQLITE_OK && check != "ok") {
            error = "integrity check: " + check;
            rc = SQLITE_CORRUPT;
        }
        // On success db_ is already the filled memory copy, so Open needs no OpenMemory
        // afterwards.
        if (rc == SQLITE_OK) rc = CopyIntoMemory(source, error);
        sqlite3_close_v2(source);
        // Damage ends the search at once and goes back to Open, which moves the file aside; other
        // failures go on to the next way of opening.
        if (rc == SQLITE_OK || Damaged(rc)) return rc;
    }
    return rc;
}

// Finalizes the statements before closing, since sqlite3_close_v2 keeps a connection alive while
// it still has any. Everything is nulled, so calling it twice does no harm. path_ and unsaved_ are
// kept, which lets a store that fell back to memory still name its file in messages.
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

// There are three ways out: the file attaches, its values are copied into memory and it stays in
// place, or it is damaged and makes way for a new one. The paths that return false leave an
// in-memory store, so the caller can go on reading and writing.
bool PreferencesStore::Open(const std::filesystem::path& path) {
    Detach();
    path_ = path;
    movedAside_.clear();
    unsaved_.clear();
    unsavedReported_ = false;
    const std::string shown = path.string();
    const std::string inMemory = "; starting empty in memory, nothing will be saved";

    std::error_code ec;
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent folder, and there is nothing to create for it.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("preferences store " + shown + ": cannot create its folder (" + ec.message() + ")" +
                        inMemory);
        OpenMemory();
        return false;
    }

    std::string problem = ObviousProblem(path);
    // problem is both input and output: empty, it lets Attach run, and Attach fills it with its
    // own error. A problem found beforehand skips SQLite and counts as not a database.
    int rc = problem.empty() ? Attach(path, problem) : SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        persistent_ = true;
        return true;
    }
    if (!Damaged(rc)) {
        // Kept where it is: read what it holds and play on in memory.
        std::string why;
        // For a file held by another writer the first result is passed on, so a snapshot does not
        // wait for the same lock again.
        const int read = Held(rc) ? rc : Snapshot(path, why);
        if (read == SQLITE_OK) {
            // Being non-empty here is what makes the first successful write report that changes
            // are not saved.
            unsaved_ = problem;
            Debug::LogError("preferences store " + shown + " cannot be written (" + problem +
                            "); read it, left as it is; changes of this session will not be saved");
            return false;
        }
        if (!Damaged(read)) {
            // The file may be absent because it could not be created; this only picks the wording,
            // as "left as it is" makes no sense for a missing file.
            const bool missing =
                std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
            Debug::LogError("preferences store " + shown +
                            (missing ? " cannot be created (" : " cannot be used now (") + problem + ")" +
                            (missing ? "" : "; left as it is") + inMemory);
            OpenMemory();
            return false;
        }
        // The snapshot found damage that the first attempt had not, so its message is the one to
        // report from here on.
        problem = why;
    }

    std::filesystem::path aside = AsidePath(path);
    // Must come before the second Attach, which creates a new file under the name this frees. If
    // the rename fails, the old file stays and the session runs in memory.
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

bool PreferencesStore::Wrote(int rc, std::string_view action, std::string_view key) {
    // A write returns no rows, so SQLITE_DONE is its only success. This branch also serves
    // in-memory stores; unsaved_ tells one that stands in for a file from one that never had any.
    if (rc == SQLITE_DONE) {
        StorageWritten();
        if (!unsaved_.empty() && !unsavedReported_) {
            unsavedReported_ = true;
            Debug::LogError("preferences store " + path_.string() + ": not saved (" + unsaved_ +
                            "); changes are kept for this session only");
        }
        return true;
    }
    // A store already in memory has nowhere to fall back to, and damaged content is not worth
    // copying. Returning true ends the setter's loop with the failure logged and the value not
    // stored.
    if (!persistent_ || Damaged(rc)) {
        Fail(action, key);
        return true;
    }
    // The disk filled up or the file became read-only under the game: keep what is stored, go on in memory.
    std::string why = sqlite3_errmsg(db_), error;
    // The reason was copied into why beforehand, because a successful copy closes the connection
    // that owns the message.
    if (CopyIntoMemory(db_, error) != SQLITE_OK) {
        Debug::LogError("preferences store " + path_.string() + ": " + std::string(action) + " '" +
                        std::string(key) + "' failed (" + why + ") and it cannot be kept in memory (" +
                        error + ")");
        return true;
    }
    unsaved_ = why;
    // The line logged next already tells that changes are not saved, so the retried write must not
    // report it again.
    unsavedReported_ = true;
    Debug::LogError("preferences store " + path_.string() + ": " + std::string(action) + " '" +
                    std::string(key) + "' failed (" + why +
                    "); left as it is, playing on in memory, changes are no longer saved");
    // The setter tries again, now with the statements prepared on the memory copy.
    return false;
}

void PreferencesStore::Close() {
    Detach();
    unsaved_.clear();
    unsavedReported_ = false;
    path_.clear();
    movedAside_.clear();
    // Leaves working statements behind, so a closed store can be used at once and reads as empty.
    // The chosen VFS is kept for the next Open.
    OpenMemory();
}

// Returns null when nothing is attached, which callers answer with a default or by doing nothing.
// The statement must already be reset, since SQLite refuses to bind to one that is being stepped;
// hence the Reset guard in each caller.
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
    // This is the message of the latest call on db_, so Fail has to run before the connection is
    // used for anything else.
    line += db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
    Debug::LogError(line);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    Reset statement{Begin(kHas, key)};
    if (statement.statement == nullptr) return false;
    int rc = sqlite3_step(statement.statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading", key);
    // A row means the key exists, whatever the type of its value; a getter may still answer with
    // its default for such a key.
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
    // A wider integer than this store writes (a file edited by hand) is the nearest 32-bit value, so
    // the next write keeps as much of it as fits instead of replacing it with the default.
    return InRange<std::int32_t>(sqlite3_column_int64(statement.statement, 0));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Reset statement{Begin(kGet, key)};
    if (statement.statement == nullptr) return std::string(defaultValue);
    int rc = sqlite3_step(statement.statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Fail("reading", key);
        return std::string(defaultValue);
    }
    // Without this test an integer 7 would be converted and returned as "7".
    if (sqlite3_column_type(statement.statement, 0) != SQLITE_TEXT) return std::string(defaultValue);
    std::string text = ColumnText(statement.statement, 0);
    if (!IsUtf8(text)) return std::string(defaultValue);  // not written by this store
    return text;
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    // A second try when the first fell back to memory.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Fetched anew in each round, because falling back to memory replaces the statements.
        Reset statement{Begin(kSet, key)};
        if (statement.statement == nullptr) return;
        sqlite3_bind_int(statement.statement, 2, value);
        const int rc = sqlite3_step(statement.statement);
        // Disarms the guard: Wrote may finalize this statement through Detach, and the guard would
        // then reset a freed one at the end of the round. The reset is done by hand instead,
        // before Wrote, so that the statement is no longer active when the database is copied or
        // closed.
        statement.statement = nullptr;
        sqlite3_reset(statements_[kSet]);
        sqlite3_clear_bindings(statements_[kSet]);
        if (Wrote(rc, "writing", key)) return;
    }
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Reset statement{Begin(kSet, key)};
        if (statement.statement == nullptr) return;
        // Bound again in each round, since the bindings went with the old statement. The text is
        // not copied and must stay valid until the bindings are cleared below.
        BindText(statement.statement, 2, value);
        const int rc = sqlite3_step(statement.statement);
        statement.statement = nullptr;
        sqlite3_reset(statements_[kSet]);
        sqlite3_clear_bindings(statements_[kSet]);
        if (Wrote(rc, "writing", key)) return;
    }
}

void PreferencesStore::DeleteKey(std::string_view key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Reset statement{Begin(kDelete, key)};
        if (statement.statement == nullptr) return;
        // Deleting a key that does not exist also ends in SQLITE_DONE and so counts as a
        // successful write.
        const int rc = sqlite3_step(statement.statement);
        statement.statement = nullptr;
        sqlite3_reset(statements_[kDelete]);
        sqlite3_clear_bindings(statements_[kDelete]);
        if (Wrote(rc, "deleting", key)) return;
    }
}

std::vector<PreferencesStore::Entry> PreferencesStore::Entries() const {
    std::vector<Entry> entries;
    Reset statement{Begin(kAll, {})};
    if (statement.statement == nullptr) return entries;
    int rc;
    while ((rc = sqlite3_step(statement.statement)) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.statement;
        Entry entry{
            sqlite3_column_type(row, 0) == SQLITE_TEXT ? Escaped(ColumnText(row, 0)) : ForeignValue(row, 0),
            {}};
        const int type = sqlite3_column_type(row, 1);
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        // A wide integer is listed as it is stored, so a dump shows what the file holds.
        if (type == SQLITE_INTEGER && number == InRange<std::int32_t>(number))
            entry.value = static_cast<std::int32_t>(number);
        else if (type == SQLITE_TEXT)
            entry.value = Escaped(ColumnText(row, 1));
        else
            entry.value = ForeignValue(row, 1);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Fail("listing", "*");
    return entries;
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    // The temporary list lives until the loop ends, so its keys can be moved out. They are in the
    // escaped form, and one that was changed by escaping does not look up its own row.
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
