#pragma once
// The local game-services provider's own SQLite file: achievement states and every score reported.
// Each write is its own transaction, committed before the call returns.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qw {

struct StoredAchievement {
    std::string id;
    double progress = 0;
    std::int32_t steps = 0;
    bool unlocked = false;
    std::int64_t updatedAtMs = 0;
};

struct StoredScore {
    std::string player;
    std::int64_t score = 0;
    std::int64_t reportedAtMs = 0;
};

class LocalGameServicesDb {
  public:
    // A file that cannot be opened is logged and leaves the database closed; one that is not a
    // database, or no regular file at all (a folder, a pipe, a device), is moved aside and started
    // afresh. Nothing there is opened that could block.
    explicit LocalGameServicesDb(std::filesystem::path file);
    ~LocalGameServicesDb();
    LocalGameServicesDb(const LocalGameServicesDb&) = delete;
    LocalGameServicesDb& operator=(const LocalGameServicesDb&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    std::vector<StoredAchievement> LoadAchievements() const;
    bool SaveAchievement(std::string_view id, double progress, std::int32_t steps, bool unlocked,
                         std::int64_t atMs);
    bool AddScore(std::string_view leaderboardId, std::string_view player, std::int64_t score,
                  std::int64_t atMs);
    // Best first; equal scores in the order they were reported.
    std::vector<StoredScore> Scores(std::string_view leaderboardId, std::size_t limit) const;

    // Rows written through this connection since it opened.
    std::int64_t TotalChanges() const;

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    enum class OpenResult { Ok, NotADatabase, Failed };
    OpenResult TryOpen();
    void MoveAside();
    bool Exec(const char* sql);
    Statement Prepare(const char* sql) const;
    bool Step(sqlite3_stmt* statement, const char* what);
    void LogFailure(std::string_view what) const;

    std::filesystem::path file_;
    std::string notAFile_;  // why the path is no file for SQLite (a pipe, a device), when it is not
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement saveAchievement_;
    Statement addScore_;
};

}  // namespace qw
