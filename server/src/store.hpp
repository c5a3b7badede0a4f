#pragma once
// Where players, sessions, runs and achievements are kept. Every call is one transaction, and
// the store may be shared by several server processes (PostgreSQL) or one (SQLite).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qw::server {

struct Player {
    std::int64_t id = 0;
    std::string name;
};

struct Entry {
    std::int64_t rank = 0;  // players with the same score share a rank
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t score = 0;
};

struct Achievement {
    std::string id;
    double progress = 0;  // per cent, 100 when unlocked
};

// A run belongs to the first player who sent it: the same play sent again by them is the same
// run, by anyone else a copy.
enum class RunRecord { New, AlreadyKept, ClaimedByAnother };

struct KeptRun {
    std::int64_t playerId = 0;
    std::int64_t height = 0;
};

class Store {
  public:
    virtual ~Store() = default;

    // The player of this device key (its digest), made on first sight; a non-empty name renames.
    virtual Player SignIn(const std::string& deviceDigest, const std::string& name, std::int64_t now) = 0;
    // Also drops the player's sessions that have expired by now, so that the table does not grow.
    virtual void AddSession(const std::string& tokenDigest, std::int64_t playerId, std::int64_t now,
                            std::int64_t expiresAt) = 0;
    // The player of a session still valid at now.
    virtual std::optional<Player> SessionPlayer(const std::string& tokenDigest, std::int64_t now) = 0;

    // Keeps an accepted run and raises the player's best when it is higher, unless a run of the same
    // file (runDigest) or the same play (playDigest) was kept before: then says whose it was.
    virtual RunRecord AddRun(std::int64_t playerId, const std::string& runDigest,
                             const std::string& playDigest, std::int64_t height, std::int64_t now) = 0;

    // The run kept with this file digest, by whichever player.
    virtual std::optional<KeptRun> FindKeptRun(const std::string& runDigest) = 0;

    virtual std::vector<Entry> Top(int count) = 0;
    // The player's own entry, empty while they have no score.
    virtual std::optional<Entry> Best(std::int64_t playerId) = 0;
    // Up to range entries on each side of the player's, in order; empty while they have no score.
    virtual std::vector<Entry> Around(std::int64_t playerId, int range) = 0;

    // Keeps the highest progress reported for each achievement.
    virtual void ReportAchievement(std::int64_t playerId, const std::string& id, double progress,
                                   std::int64_t now) = 0;
    virtual std::vector<Achievement> Achievements(std::int64_t playerId) = 0;
};

// "sqlite:PATH" (the only kind this build serves); throws std::runtime_error on a bad URL or database.
std::unique_ptr<Store> OpenStore(const std::string& url);

}  // namespace qw::server
