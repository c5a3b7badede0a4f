#include "sqlite_store.hpp"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <string_view>

namespace qw::server {
namespace {

// Each entry moves the schema one version on; entries are only ever appended.
constexpr std::string_view kMigrations[] = {
    R"(CREATE TABLE players(id INTEGER PRIMARY KEY, device TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
                            created_at INTEGER NOT NULL);
       CREATE TABLE sessions(token TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id),
                             expires_at INTEGER NOT NULL);
       CREATE TABLE runs(id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id),
                         digest TEXT NOT NULL UNIQUE, height INTEGER NOT NULL, submitted_at INTEGER NOT NULL);
       CREATE TABLE best(player_id INTEGER PRIMARY KEY REFERENCES players(id), height INTEGER NOT NULL,
                         run_id INTEGER NOT NULL);
       CREATE INDEX best_order ON best(height DESC, run_id);
       CREATE TABLE achievements(player_id INTEGER NOT NULL REFERENCES players(id), id TEXT NOT NULL,
                                 progress REAL NOT NULL, updated_at INTEGER NOT NULL,
                                 PRIMARY KEY(player_id, id));)",
    // What a run plays from, so that a copy dressed in another file is still known; the runs kept
    // before it have none and are known by their file alone.
    R"(ALTER TABLE runs ADD COLUMN play_digest TEXT;
       CREATE UNIQUE INDEX runs_play_digest ON runs(play_digest);)",
};

// The v2 close tolerates statements that are still open and frees the connection once the last of
// them is finalized.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// One prepared statement, finalized when it goes out of scope. Parameters count from 1 and columns
// from 0, and the connection must outlive it.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) {
        sqlite3_stmt* raw = nullptr;
        // The length is passed because a string_view need not end in a NUL. Only the first
        // statement in the text is compiled, so scripts of several go through Exec. On failure raw
        // stays null and nothing leaks.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
        }
        stmt_.reset(raw);
        db_ = db;
    }
    Statement& Bind(int i, std::int64_t v) {
        Check(sqlite3_bind_int64(stmt_.get(), i, v));
        return *this;
    }
    Statement& Bind(int i, double v) {
        Check(sqlite3_bind_double(stmt_.get(), i, v));
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone by the
        // time of Step.
        Check(sqlite3_bind_text(stmt_.get(), i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(stmt_.get());
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // A broken constraint or a lock not obtained in time lands here too; the throw unwinds
        // through the caller's Transaction, if it has one, and rolls it back.
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_.get(), col); }
    double Real(int col) const { return sqlite3_column_double(stmt_.get(), col); }
    std::string Text(int col) const {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        // An SQL NULL reads as an empty string.
        const auto* p = sqlite3_column_text(stmt_.get(), col);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_.get(), col)) : "";
    }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
    }
    std::unique_ptr<sqlite3_stmt, StatementCloser> stmt_;
    sqlite3* db_ = nullptr;
};

class SqliteStore final : public Store {
  public:
    explicit SqliteStore(const std::string& path) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned before rc is checked: a failed open can still return a handle, which holds the
        // error message and must be closed. It is null only when memory ran out.
        db_.reset(raw);
        if (rc != SQLITE_OK) {
            throw std::runtime_error("database: cannot open " + path + ": " +
                                     (raw ? sqlite3_errmsg(raw) : "out of memory"));
        }
        sqlite3_busy_timeout(db_.get(), 5000);
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        Migrate();
    }

    Player SignIn(const std::string& device, const std::string& name, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        // Declared after the lock and before the statements: on an early exit the statements are
        // finalized first, then the rollback runs while the mutex is still held.
        Transaction tx(*this);
        Statement find(db_.get(), "SELECT id, name FROM players WHERE device = ?");
        find.Bind(1, device);
        Player player;
        if (find.Step()) {
            player = {find.Int(0), find.Text(1)};
            // An empty name leaves the stored one as it is; on first sight it is stored empty.
            if (!name.empty() && name != player.name) {
                Statement(db_.get(), "UPDATE players SET name = ? WHERE id = ?")
                    .Bind(1, name)
                    .Bind(2, player.id)
                    .Step();
                player.name = name;
            }
        } else {
            Statement add(db_.get(), "INSERT INTO players(device, name, created_at) VALUES(?, ?, ?)");
            add.Bind(1, device).Bind(2, name).Bind(3, now).Step();
            player = {sqlite3_last_insert_rowid(db_.get()), name};
        }
        tx.Commit();
        return player;
    }

    void AddSession(const std::string& token, std::int64_t playerId, std::int64_t now,
                    std::int64_t expiresAt) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // The same boundary as in SessionPlayer: a session with expires_at 100 is valid at 99, and
        // at 100 it is both refused there and deleted here.
        Statement(db_.get(), "DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?")
            .Bind(1, playerId)
            .Bind(2, now)
            .Step();
        Statement(db_.get(), "INSERT INTO sessions(token, player_id, expires_at) VALUES(?, ?, ?)")
            .Bind(1, token)
            .Bind(2, playerId)
            .Bind(3, expiresAt)
            .Step();
        tx.Commit();
    }

    std::optional<Player> SessionPlayer(const std::string& token, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Statement q(db_.get(),
                    "SELECT p.id, p.name FROM sessions s JOIN players p ON p.id = s.player_id "
                    "WHERE s.token = ? AND s.expires_at > ?");
        q.Bind(1, token).Bind(2, now);
        if (!q.Step()) return std::nullopt;
        return Player{q.Int(0), q.Text(1)};
    }

    RunRecord AddRun(std::int64_t playerId, const std::string& digest, const std::string& playDigest,
                     std::int64_t height, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // Up to two rows can match, one by file and one by play. If player 7 kept the first and
        // player 9 the second, 7 must get ClaimedByAnother, so the loop reads on after a row of
        // the player's own. Both early returns skip Commit, having written nothing.
        Statement seen(db_.get(), "SELECT player_id FROM runs WHERE digest = ? OR play_digest = ?");
        seen.Bind(1, digest).Bind(2, playDigest);
        bool kept = false;
        while (seen.Step()) {
            if (seen.Int(0) != playerId) return RunRecord::ClaimedByAnother;
            kept = true;
        }
        if (kept) return RunRecord::AlreadyKept;
        Statement(
            db_.get(),
            "INSERT INTO runs(player_id, digest, play_digest, height, submitted_at) VALUES(?, ?, ?, ?, ?)")
            .Bind(1, playerId)
            .Bind(2, digest)
            .Bind(3, playDigest)
            .Bind(4, height)
            .Bind(5, now)
            .Step();
        // Read before best is touched: best's player_id is its rowid, so a player's first insert
        // there would replace this value with the player's id.
        const std::int64_t runId = sqlite3_last_insert_rowid(db_.get());
        // A later run that only equals the best keeps the earlier one: the first to reach a score ranks
        // first.
        Statement(db_.get(),
                  "INSERT INTO best(player_id, height, run_id) VALUES(?, ?, ?) "
                  "ON CONFLICT(player_id) DO UPDATE SET height = excluded.height, run_id = excluded.run_id "
                  "WHERE excluded.height > best.height")
            .Bind(1, playerId)
            .Bind(2, height)
            .Bind(3, runId)
            .Step();
        tx.Commit();
        return RunRecord::New;
    }

    std::optional<KeptRun> FindKeptRun(const std::string& digest) override {
        std::lock_guard lock(mutex_);
        Statement q(db_.get(), "SELECT player_id, height FROM runs WHERE digest = ?");
        q.Bind(1, digest);
        if (!q.Step()) return std::nullopt;
        return KeptRun{q.Int(0), q.Int(1)};
    }

    std::vector<Entry> Top(int count) override {
        std::lock_guard lock(mutex_);
        return Page(0, count);
    }

    std::optional<Entry> Best(std::int64_t playerId) override {
        std::lock_guard lock(mutex_);
        // The position serves as the page offset, which works only while Position and Page order
        // rows alike.
        const auto pos = Position(playerId);
        if (!pos) return std::nullopt;
        auto page = Page(*pos, 1);
        if (page.empty()) return std::nullopt;
        return page.front();
    }

    std::vector<Entry> Around(std::int64_t playerId, int range) override {
        std::lock_guard lock(mutex_);
        const auto pos = Position(playerId);
        if (!pos) return {};
        // Stops at the top of the board. Position 2 with range 5 gives first 0 and a count of 8:
        // two above, the player, five below. Position 10 gives first 5 and a count of 11.
        const std::int64_t first = std::max<std::int64_t>(0, *pos - range);
        return Page(first, static_cast<int>(*pos - first + range + 1));
    }

    void ReportAchievement(std::int64_t playerId, const std::string& id, double progress,
                           std::int64_t now) override {
        // A single upsert is atomic by itself, so no Transaction is opened. With 50 stored, a
        // report of 40 or 50 changes nothing, not even updated_at.
        std::lock_guard lock(mutex_);
        Statement(db_.get(),
                  "INSERT INTO achievements(player_id, id, progress, updated_at) VALUES(?, ?, ?, ?) "
                  "ON CONFLICT(player_id, id) DO UPDATE SET progress = excluded.progress, "
                  "updated_at = excluded.updated_at WHERE excluded.progress > achievements.progress")
            .Bind(1, playerId)
            .Bind(2, id)
            .Bind(3, progress)
            .Bind(4, now)
            .Step();
    }

    std::vector<Achievement> Achievements(std::int64_t playerId) override {
        std::lock_guard lock(mutex_);
        Statement q(db_.get(), "SELECT id, progress FROM achievements WHERE player_id = ? ORDER BY id");
        q.Bind(1, playerId);
        std::vector<Achievement> out;
        while (q.Step()) out.push_back({q.Text(0), q.Real(1)});
        return out;
    }

  private:
    class Transaction {
      public:
        // IMMEDIATE takes the write lock at once, so what a method reads before writing cannot be
        // changed in between by another connection. If this throws, the destructor does not run
        // and there is nothing to roll back.
        explicit Transaction(SqliteStore& s) : store_(s) { store_.Exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            // Bypasses Exec and ignores the result, since a throw from a destructor would end the
            // process.
            if (!done_) sqlite3_exec(store_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            store_.Exec("COMMIT");
            // Set only after COMMIT succeeded; a failed one is still rolled back.
            done_ = true;
        }

      private:
        SqliteStore& store_;
        bool done_ = false;
    };

    // Runs all statements in the text and drops any rows. SQLite allocates the error text, so it
    // is copied and freed before the throw.
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("database: " + text);
        }
    }

    // Runs the missing schema steps in one transaction, so a failing step leaves the old schema
    // whole. It takes the lock itself and must not be called with it held.
    void Migrate() {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        Exec("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)");
        Statement q(db_.get(), "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        q.Step();
        const std::int64_t have = q.Int(0);
        constexpr auto known = static_cast<std::int64_t>(std::size(kMigrations));
        if (have > known) {
            throw std::runtime_error("database: schema version " + std::to_string(have) +
                                     " is newer than this server knows (" + std::to_string(known) + ")");
        }
        // Entry v leads to version v + 1. A new file has 0, runs entries 0 and 1 and records
        // versions 1 and 2; a file at version 1 runs entry 1 alone.
        for (std::int64_t v = have; v < known; ++v) {
            Exec(std::string(kMigrations[v]).c_str());
            Statement(db_.get(), "INSERT INTO schema_migrations(version) VALUES(?)").Bind(1, v + 1).Step();
        }
        tx.Commit();
    }

    // The player's place in the order, from 0.
    std::optional<std::int64_t> Position(std::int64_t playerId) {
        // Counts the rows that come before the player's: higher ones, and equal ones with an
        // earlier run. This must match Page's ORDER BY.
        Statement q(db_.get(),
                    "SELECT (SELECT COUNT(*) FROM best o WHERE o.height > b.height OR "
                    "(o.height = b.height AND o.run_id < b.run_id)) FROM best b WHERE b.player_id = ?");
        q.Bind(1, playerId);
        if (!q.Step()) return std::nullopt;
        return q.Int(0);
    }

    std::vector<Entry> Page(std::int64_t offset, int count) {
        // The rank counts strictly higher scores only, so heights 50, 50, 40 rank 1, 1, 3, while
        // their positions are 0, 1, 2. SQLite takes a negative LIMIT as no limit, so count should
        // not be below zero.
        Statement q(
            db_.get(),
            "SELECT (SELECT COUNT(*) FROM best o WHERE o.height > b.height) + 1, p.id, p.name, b.height "
            "FROM best b JOIN players p ON p.id = b.player_id "
            "ORDER BY b.height DESC, b.run_id LIMIT ? OFFSET ?");
        q.Bind(1, static_cast<std::int64_t>(count)).Bind(2, offset);
        std::vector<Entry> out;
        while (q.Step()) out.push_back({q.Int(0), q.Int(1), q.Text(2), q.Int(3)});
        return out;
    }

    std::unique_ptr<sqlite3, DbCloser> db_;
    // Guards the connection with its transaction state and last insert id. It is not recursive:
    // Exec, Position and Page rely on the caller's lock, and a public method must not call
    // another.
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace qw::server
