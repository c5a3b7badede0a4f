/*
 * Keeps players, sessions, runs, best heights and achievements in PostgreSQL, over a fixed pool of
 * connections shared by the calling threads. A public method takes a Lease on a connection, sends
 * its SQL through Run and reads rows through Result; AddSession and AddRun group their statements
 * in a Transaction. The constructor fills the pool and migrates the schema before any call is
 * served. Best and Around first ask Position for a player's place, then Page for the rows there.
 */
#include "postgres_store.hpp"

#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qw::server {
namespace {

// Each entry moves the schema one version on; entries are only ever appended.
constexpr std::string_view kMigrations[] = {
    R"(CREATE TABLE players(id BIGSERIAL PRIMARY KEY, device TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
                            created_at BIGINT NOT NULL);
       CREATE TABLE sessions(token TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id),
                             expires_at BIGINT NOT NULL);
       CREATE TABLE runs(id BIGSERIAL PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id),
                         digest TEXT NOT NULL UNIQUE, height BIGINT NOT NULL, submitted_at BIGINT NOT NULL);
       CREATE TABLE best(player_id BIGINT PRIMARY KEY REFERENCES players(id), height BIGINT NOT NULL,
                         run_id BIGINT NOT NULL);
       CREATE INDEX best_order ON best(height DESC, run_id);
       CREATE TABLE achievements(player_id BIGINT NOT NULL REFERENCES players(id), id TEXT NOT NULL,
                                 progress DOUBLE PRECISION NOT NULL, updated_at BIGINT NOT NULL,
                                 PRIMARY KEY(player_id, id));)",
    // What a run plays from, so that a copy dressed in another file is still known; the runs kept
    // before it have none and are known by their file alone.
    R"(ALTER TABLE runs ADD COLUMN play_digest TEXT;
       CREATE UNIQUE INDEX runs_play_digest ON runs(play_digest);)",
};

// Any number, so that two servers starting at once migrate one after the other.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7142001)";

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;

// Owns one PGresult. Values arrive as text, the format Run asks for; a null field reads as empty
// text, on which Int and Real throw, so queries must give them a value.
class Result {
  public:
    explicit Result(PGresult* r) : r_(r) {}
    int Rows() const { return PQntuples(r_.get()); }
    std::int64_t Int(int row, int col) const { return std::stoll(PQgetvalue(r_.get(), row, col)); }
    double Real(int row, int col) const { return std::stod(PQgetvalue(r_.get(), row, col)); }
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(r_.get(), row, col), PQgetlength(r_.get(), row, col));
    }

  private:
    std::unique_ptr<PGresult, ResultCloser> r_;
};

// Runs one statement with text parameters; throws with the server's message on failure.
Result Run(PGconn* c, const char* sql, const std::vector<std::string>& params = {}) {
    // The pointers borrow from params, which outlives the call. The null type list below leaves
    // the server to infer each parameter's type from the SQL, so numbers can travel as text.
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    PGresult* r =
        PQexecParams(c, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string message = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("database: " + message);
    }
    return Result(r);
}

// Runs a script of several statements without parameters (the migrations).
void RunScript(PGconn* c, const std::string& sql) {
    // PQexecParams takes one statement only, hence PQexec. It stops at the first failing statement
    // and returns the last result, so checking that one covers the script.
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string message = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) throw std::runtime_error("database: " + message);
}

class PostgresStore final : public Store {
  public:
    // Connects the whole pool up front, so a bad address fails at start; a throw closes those
    // already opened as idle_ is destroyed. connections must be at least 1, or the lease for
    // Migrate would wait for ever.
    PostgresStore(const std::string& url, int connections) {
        for (int i = 0; i < connections; ++i) {
            Conn c(PQconnectdb(url.c_str()));
            if (!c || PQstatus(c.get()) != CONNECTION_OK) {
                throw std::runtime_error(std::string("database: cannot connect: ") +
                                         (c ? PQerrorMessage(c.get()) : "out of memory"));
            }
            Run(c.get(), "SET client_min_messages TO WARNING");
            idle_.push_back(std::move(c));
        }
        Lease lease(*this);
        Migrate(lease.get());
    }

    // One statement both creates and finds the player, so two first sign-ins from a device cannot
    // make two. DO NOTHING would return no row for a known device, and the ids below are read from
    // that row. created_at keeps its first value.
    Player SignIn(const std::string& device, const std::string& name, std::int64_t now) override {
        Lease c(*this);
        auto r =
            Run(c.get(),
                "INSERT INTO players(device, name, created_at) VALUES($1, $2, $3) "
                "ON CONFLICT(device) DO UPDATE SET name = CASE WHEN $2 <> '' THEN $2 ELSE players.name END "
                "RETURNING id, name",
                {device, name, std::to_string(now)});
        return {r.Int(0, 0), r.Text(0, 1)};
    }

    // Clears the player's expired sessions while adding the new one. A session whose expires_at
    // equals now has expired, here as in SessionPlayer.
    void AddSession(const std::string& token, std::int64_t playerId, std::int64_t now,
                    std::int64_t expiresAt) override {
        Lease c(*this);
        Transaction tx(c.get());
        Run(c.get(), "DELETE FROM sessions WHERE player_id = $1 AND expires_at <= $2",
            {std::to_string(playerId), std::to_string(now)});
        Run(c.get(), "INSERT INTO sessions(token, player_id, expires_at) VALUES($1, $2, $3)",
            {token, std::to_string(playerId), std::to_string(expiresAt)});
        tx.Commit();
    }

    std::optional<Player> SessionPlayer(const std::string& token, std::int64_t now) override {
        Lease c(*this);
        auto r = Run(c.get(),
                     "SELECT p.id, p.name FROM sessions s JOIN players p ON p.id = s.player_id "
                     "WHERE s.token = $1 AND s.expires_at > $2",
                     {token, std::to_string(now)});
        if (r.Rows() == 0) return std::nullopt;
        return Player{r.Int(0, 0), r.Text(0, 1)};
    }

    // Stores a run and raises the player's best in one transaction, so neither is kept without the
    // other. A duplicate returns without Commit, and the Transaction rolls back.
    RunRecord AddRun(std::int64_t playerId, const std::string& digest, const std::string& playDigest,
                     std::int64_t height, std::int64_t now) override {
        // Declared before tx and so destroyed after it: a rollback is sent before the connection
        // returns to the pool.
        Lease c(*this);
        Transaction tx(c.get());
        // No conflict target: a clash on the file's digest or on the play's is the same run.
        auto added =
            Run(c.get(),
                "INSERT INTO runs(player_id, digest, play_digest, height, submitted_at) "
                "VALUES($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING RETURNING id",
                {std::to_string(playerId), digest, playDigest, std::to_string(height), std::to_string(now)});
        if (added.Rows() == 0) {
            // The two digests may match two different runs, so the owners are all looked at, and
            // one other player is enough for ClaimedByAnother. Runs with a null play_digest match
            // by digest alone.
            auto owners = Run(c.get(), "SELECT player_id FROM runs WHERE digest = $1 OR play_digest = $2",
                              {digest, playDigest});
            for (int i = 0; i < owners.Rows(); ++i)
                if (owners.Int(i, 0) != playerId) return RunRecord::ClaimedByAnother;
            return RunRecord::AlreadyKept;
        }
        // A later run that only equals the best keeps the earlier one: the first to reach a score ranks
        // first.
        Run(c.get(),
            "INSERT INTO best(player_id, height, run_id) VALUES($1, $2, $3) "
            "ON CONFLICT(player_id) DO UPDATE SET height = excluded.height, run_id = excluded.run_id "
            "WHERE excluded.height > best.height",
            {std::to_string(playerId), std::to_string(height), std::to_string(added.Int(0, 0))});
        tx.Commit();
        return RunRecord::New;
    }

    // Looks by the file's digest alone; a different file with the same play is caught by AddRun.
    std::optional<KeptRun> FindKeptRun(const std::string& digest) override {
        Lease c(*this);
        auto kept = Run(c.get(), "SELECT player_id, height FROM runs WHERE digest = $1", {digest});
        if (kept.Rows() == 0) return std::nullopt;
        return KeptRun{kept.Int(0, 0), kept.Int(0, 1)};
    }

    std::vector<Entry> Top(int count) override {
        Lease c(*this);
        return Page(c.get(), 0, count);
    }

    std::optional<Entry> Best(std::int64_t playerId) override {
        Lease c(*this);
        const auto pos = Position(c.get(), playerId);
        if (!pos) return std::nullopt;
        auto page = Page(c.get(), *pos, 1);
        if (page.empty()) return std::nullopt;
        return page.front();
    }

    std::vector<Entry> Around(std::int64_t playerId, int range) override {
        Lease c(*this);
        const auto pos = Position(c.get(), playerId);
        if (!pos) return {};
        // At position 10 with range 2, first is 8 and the count 10 - 8 + 2 + 1 = 5: places 8 to
        // 12. At position 1 with range 3, first is held at 0 and the count is 5: places 0 to 4.
        const std::int64_t first = std::max<std::int64_t>(0, *pos - range);
        return Page(c.get(), first, static_cast<int>(*pos - first + range + 1));
    }

    // Progress only rises: after 0.5, a report of 0.3 changes nothing, updated_at included.
    void ReportAchievement(std::int64_t playerId, const std::string& id, double progress,
                           std::int64_t now) override {
        Lease c(*this);
        Run(c.get(),
            "INSERT INTO achievements(player_id, id, progress, updated_at) VALUES($1, $2, $3, $4) "
            "ON CONFLICT(player_id, id) DO UPDATE SET progress = excluded.progress, "
            "updated_at = excluded.updated_at WHERE excluded.progress > achievements.progress",
            {std::to_string(playerId), id, std::to_string(progress), std::to_string(now)});
    }

    std::vector<Achievement> Achievements(std::int64_t playerId) override {
        Lease c(*this);
        auto r = Run(c.get(), "SELECT id, progress FROM achievements WHERE player_id = $1 ORDER BY id",
                     {std::to_string(playerId)});
        std::vector<Achievement> out;
        for (int i = 0; i < r.Rows(); ++i) out.push_back({r.Text(i, 0), r.Real(i, 1)});
        return out;
    }

  private:
    // A connection taken from the pool for one call, given back after it.
    class Lease {
      public:
        // Blocks while all connections are out. A method must hold one Lease at most, since
        // threads that each hold one and wait for a second could wait for ever; so Position and
        // Page are handed the connection.
        explicit Lease(PostgresStore& s) : store_(s) {
            std::unique_lock lock(store_.mutex_);
            store_.available_.wait(lock, [&] { return !store_.idle_.empty(); });
            conn_ = std::move(store_.idle_.back());
            store_.idle_.pop_back();
        }
        ~Lease() {
            // A connection that broke (the database restarted) is reconnected before it goes back.
            if (PQstatus(conn_.get()) != CONNECTION_OK) PQreset(conn_.get());
            // Locked only now, so that a slow reconnect does not hold up the other threads.
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(conn_));
            store_.available_.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PGconn* get() const { return conn_.get(); }

      private:
        PostgresStore& store_;
        Conn conn_;
    };

    // Rolls back unless Commit succeeded, so an early return or an exception leaves nothing half
    // written. The destructor calls PQexec, not Run, because Run throws and a destructor must not.
    class Transaction {
      public:
        explicit Transaction(PGconn* c) : c_(c) { Run(c_, "BEGIN"); }
        ~Transaction() {
            if (!done_) PQclear(PQexec(c_, "ROLLBACK"));
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            Run(c_, "COMMIT");
            done_ = true;
        }

      private:
        PGconn* c_;
        bool done_ = false;
    };

    // Upgrades the schema in one transaction, as PostgreSQL rolls back table changes too: a failed
    // step leaves the old version. The lock comes before the version is read, so a second server
    // waits and then sees the first one's work; it is freed when the transaction ends.
    static void Migrate(PGconn* c) {
        Transaction tx(c);
        Run(c, kMigrationLock);
        Run(c, "CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY)");
        const std::int64_t have = Run(c, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations").Int(0, 0);
        constexpr auto known = static_cast<std::int64_t>(std::size(kMigrations));
        if (have > known) {
            throw std::runtime_error("database: schema version " + std::to_string(have) +
                                     " is newer than this server knows (" + std::to_string(known) + ")");
        }
        // Entry v leads to version v + 1: with have 1 and known 2, only kMigrations[1] runs and 2
        // is recorded. A new database starts from 0 and runs them all.
        for (std::int64_t v = have; v < known; ++v) {
            RunScript(c, std::string(kMigrations[v]));
            Run(c, "INSERT INTO schema_migrations(version) VALUES($1)", {std::to_string(v + 1)});
        }
        tx.Commit();
    }

    // The player's place in the order, from 0.
    static std::optional<std::int64_t> Position(PGconn* c, std::int64_t playerId) {
        // Ties go to the lower run_id, as in Page's sorting; if the two orders differed, Best
        // could pick another player's row. Heights 900, 700, 700, 500 stand at 0, 1, 2, 3.
        auto r = Run(c,
                     "SELECT (SELECT COUNT(*) FROM best o WHERE o.height > b.height OR "
                     "(o.height = b.height AND o.run_id < b.run_id)) FROM best b WHERE b.player_id = $1",
                     {std::to_string(playerId)});
        if (r.Rows() == 0) return std::nullopt;
        return r.Int(0, 0);
    }

    // The rank is the number of strictly higher heights plus 1, so equals share it: 900, 700, 700,
    // 500 rank 1, 2, 2, 4, while their offsets stay distinct.
    static std::vector<Entry> Page(PGconn* c, std::int64_t offset, int count) {
        auto r =
            Run(c,
                "SELECT (SELECT COUNT(*) FROM best o WHERE o.height > b.height) + 1, p.id, p.name, b.height "
                "FROM best b JOIN players p ON p.id = b.player_id "
                "ORDER BY b.height DESC, b.run_id LIMIT $1 OFFSET $2",
                {std::to_string(count), std::to_string(offset)});
        std::vector<Entry> out;
        for (int i = 0; i < r.Rows(); ++i)
            out.push_back({r.Int(i, 0), r.Int(i, 1), r.Text(i, 2), r.Int(i, 3)});
        return out;
    }

    std::mutex mutex_;
    std::condition_variable available_;
    // Connections not on lease, guarded by mutex_; available_ is notified as each comes back.
    std::vector<Conn> idle_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int connections) {
    return std::make_unique<PostgresStore>(url, connections);
}

}  // namespace qw::server
