#pragma once
// What the remote provider must not lose between launches, in its own SQLite file in the data folder:
// the device key that is the player's account, the name the server last gave, the scores waiting to
// be sent with their runs, and each achievement's progress with how much of it the server has heard.
// Every write is committed before the call returns, so a kill loses nothing already queued.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qw {

struct QueuedScore {
    std::int64_t seq = 0;  // the order they were queued in
    std::string leaderboard;
    std::int64_t score = 0;
    std::vector<std::uint8_t> run;
};

struct KeptAchievement {
    std::string id;
    double progress = 0;  // per cent
    std::int32_t steps = 0;
    double sentProgress = 0;  // what the server has acknowledged
};

class RemoteOutbox {
  public:
    // At most this many scores wait; past it the lowest goes, since the leaderboard keeps the best.
    static constexpr std::size_t kMaxScores = 64;

    // A file that is no database is moved aside and started afresh; one that cannot be opened at all
    // leaves the outbox in memory for this launch. Either is logged.
    explicit RemoteOutbox(std::filesystem::path file);
    ~RemoteOutbox();
    RemoteOutbox(const RemoteOutbox&) = delete;
    RemoteOutbox& operator=(const RemoteOutbox&) = delete;

    bool persistent() const { return persistent_; }

    // Made once, from the system's random source, and kept: never logged, never shown.
    const std::string& DeviceKey() const { return deviceKey_; }
    std::string Value(std::string_view key) const;
    void SetValue(std::string_view key, std::string_view value);

    // False when the score was dropped: the queue is full of higher ones.
    bool PushScore(std::string_view leaderboard, std::int64_t score, const std::vector<std::uint8_t>& run);
    std::optional<QueuedScore> OldestScore() const;
    void RemoveScore(std::int64_t seq);
    std::size_t ScoreCount() const;

    std::vector<KeptAchievement> Achievements() const;
    void SaveAchievement(std::string_view id, double progress, std::int32_t steps);
    void MarkSent(std::string_view id, double progress);

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    bool TryOpen(const std::string& path);
    bool Exec(const char* sql) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, CloseDb> db_;
    bool persistent_ = false;
    std::string deviceKey_;
};

}  // namespace qw
