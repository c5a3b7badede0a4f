#pragma once
// The runs kept in the data folder: the best by height and the last few, one file each
// (runs/best.qwrun, runs/last-1.qwrun the newest .. runs/last-5.qwrun). Each is written whole and
// renamed into place, so a kill loses at most the run under way.
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "replay/run_file.hpp"

namespace qw::replay {

inline constexpr std::string_view kRunExtension = ".qwrun";
inline constexpr std::size_t kMaxRunFileBytes = 16 * 1024 * 1024;

class KeptRuns {
  public:
    static constexpr int kLastRuns = 5;

    explicit KeptRuns(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Keeps the run as the newest of the last ones, and as the best when it went higher than the
    // best so far. A failure is logged once per run, and play goes on.
    // bytes: the run as encoded (EncodeRunFile).
    void Keep(const RunFile& run, std::span<const std::uint8_t> bytes);

    std::filesystem::path BestFile() const;
    std::filesystem::path LastFile(int age = 1) const;  // 1 the newest
    // "best", "last" (the newest there is) or "last-1" .. "last-5": the file, when there is one.
    std::optional<std::filesystem::path> Find(std::string_view which) const;
    // Whether the text names a kept run as Find takes it.
    static bool IsName(std::string_view which);

  private:
    std::filesystem::path folder_;
    std::optional<std::int32_t> bestHeight_;
};

// Reads and checks a run file: throws RunFileError naming the file and what is wrong.
RunFile OpenRunFile(const std::filesystem::path& file);

}  // namespace qw::replay
