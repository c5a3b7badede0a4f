// A database left by the server before runs were known by their play: it migrates, its runs still
// count and are still known by their file, and the play's digest is kept unique from then on.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "postgres_store.hpp"
#include "server/postgres_instance.hpp"
#include "sqlite_store.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace qw::test {
namespace {

using server::RunRecord;

// Runs SQL straight on the database, as an operator's shell would.
using RawSql = std::function<void(const std::string&)>;
// Opens the store on the database, migrating it.
using Open = std::function<std::unique_ptr<server::Store>()>;
using Body = std::function<void(const Open&, const RawSql&)>;

struct Backend {
    std::string name;
    // Makes a database of this kind for the body; skips when there is none here.
    void (*with)(const Body&);
};

void WithSqlite(const Body& body) {
    TempDir dir;
    const std::string path = (dir.path() / "old.db").string();
    body([&] { return server::OpenSqliteStore(path); },
         [&](const std::string& sql) {
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
             std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
             char* error = nullptr;
             EXPECT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
                 << (error ? error : "");
             sqlite3_free(error);
         });
}

void WithPostgres(const Body& body) {
    PostgresInstance pg;
    if (!pg.unavailable().empty()) GTEST_SKIP() << "no PostgreSQL for this test: " << pg.unavailable();
    body([&] { return server::OpenPostgresStore(pg.Url(), 2); },
         [&](const std::string& sql) {
             std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(pg.Url().c_str()), &PQfinish);
             ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
             std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.c_str()), &PQclear);
             EXPECT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << PQresultErrorMessage(r.get());
         });
}

class StoreMigration : public ::testing::TestWithParam<Backend> {};

TEST_P(StoreMigration, KeepsTheOlderRunsAndKnowsNewOnesByTheirPlay) {
    GetParam().with([](const Open& open, const RawSql& sql) {
        std::int64_t owner = 0, other = 0;
        {
            auto store = open();
            owner = store->SignIn("owner-device-digest", "Owner", 100).id;
            other = store->SignIn("other-device-digest", "Other", 100).id;
        }
        // Back to the schema before the play's digest, with a run kept then.
        sql("DROP INDEX runs_play_digest; ALTER TABLE runs DROP COLUMN play_digest; "
            "DELETE FROM schema_migrations WHERE version = 2; "
            "INSERT INTO runs(player_id, digest, height, submitted_at) VALUES(" +
            std::to_string(owner) +
            ", 'old-file', 40, 100); "
            "INSERT INTO best(player_id, height, run_id) SELECT player_id, height, id FROM runs;");

        auto store = open();
        const auto kept = store->FindKeptRun("old-file");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->playerId, owner);
        EXPECT_EQ(kept->height, 40);
        ASSERT_EQ(store->Top(5).size(), 1u);
        EXPECT_EQ(store->Top(5)[0].score, 40);
        // The older run is its player's by its file, whatever the play is called now.
        EXPECT_EQ(store->AddRun(other, "old-file", "old-play", 40, 200), RunRecord::ClaimedByAnother);
        EXPECT_EQ(store->AddRun(owner, "old-file", "old-play", 40, 200), RunRecord::AlreadyKept);

        EXPECT_EQ(store->AddRun(owner, "new-file", "new-play", 60, 200), RunRecord::New);
        EXPECT_EQ(store->AddRun(owner, "new-file-other-ghost", "new-play", 60, 200), RunRecord::AlreadyKept);
        EXPECT_EQ(store->AddRun(other, "new-file-other-ghost", "new-play", 60, 200),
                  RunRecord::ClaimedByAnother);
        EXPECT_EQ(store->AddRun(other, "their-file", "their-play", 30, 200), RunRecord::New);
        ASSERT_EQ(store->Top(5).size(), 2u);
        EXPECT_EQ(store->Top(5)[0].playerId, owner);
        EXPECT_EQ(store->Top(5)[0].score, 60);
        EXPECT_EQ(store->Best(other)->score, 30);
    });
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreMigration,
                         ::testing::Values(Backend{"Sqlite", WithSqlite}, Backend{"Postgres", WithPostgres}),
                         [](const auto& info) { return ParamName(info.param.name); });

}  // namespace
}  // namespace qw::test
