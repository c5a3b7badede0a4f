/*
 * Keeps finished runs as files in one folder: a series numbered by age, newest first, plus the
 * highest run. Keep shifts the series, writes the new run, then compares its height with the best.
 * OpenRunFile reads and decodes one file, and Keep uses it to learn the best height on its first
 * call. Find and IsName turn the same short names into files.
 */
#include "replay/kept_runs.hpp"

#include <string>

#include "platform/system/log.hpp"
#include "platform/system/whole_file.hpp"
#include "replay/run_file_error.hpp"

namespace qw::replay {

std::filesystem::path KeptRuns::BestFile() const {
    return folder_ / ("best" + std::string(kRunExtension));
}

std::filesystem::path KeptRuns::LastFile(int age) const {
    return folder_ / ("last-" + std::to_string(age) + std::string(kRunExtension));
}

namespace {

// 1 to kLastRuns for "last-1" .. "last-5", else 0.
int AgeOf(std::string_view which) {
    // Takes exactly one digit: "last-3" gives 3, while "last-0", "last-9" and "last-12" all give
    // 0.
    constexpr std::string_view kPrefix = "last-";
    if (which.size() != kPrefix.size() + 1 || !which.starts_with(kPrefix)) return 0;
    const int age = which.back() - '0';
    return age >= 1 && age <= KeptRuns::kLastRuns ? age : 0;
}

}  // namespace

bool KeptRuns::IsName(std::string_view which) {
    return which == "best" || which == "last" || AgeOf(which) > 0;
}

std::optional<std::filesystem::path> KeptRuns::Find(std::string_view which) const {
    std::error_code ec;
    if (which == "best") {
        if (std::filesystem::exists(BestFile(), ec)) return BestFile();
        return std::nullopt;
    }
    if (const int age = AgeOf(which)) {
        if (std::filesystem::exists(LastFile(age), ec)) return LastFile(age);
        return std::nullopt;
    }
    if (which != "last") return std::nullopt;
    // A kill between the renames below can leave a gap: the newest is the first there.
    for (int age = 1; age <= kLastRuns; ++age)
        if (std::filesystem::exists(LastFile(age), ec)) return LastFile(age);
    return std::nullopt;
}

void KeptRuns::Keep(const RunFile& run, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // The oldest goes first, then 4 becomes 5, 3 becomes 4 and so on, so each target name has
    // already been vacated. Counting upwards would overwrite each older run with the one after it.
    std::filesystem::remove(LastFile(kLastRuns), ec);
    for (int age = kLastRuns - 1; age >= 1; --age)
        if (std::filesystem::exists(LastFile(age), ec))
            std::filesystem::rename(LastFile(age), LastFile(age + 1), ec);
    std::string why;
    if (!WriteWholeFile(LastFile(1), bytes, &why)) {
        Debug::LogError("run not kept: " + why);
        return;
    }
    // The best file is decoded only on the first call; later calls compare with the height in
    // memory. Without a readable best, the lowest int32 stands in, so even a height of 0 beats it.
    if (!bestHeight_) {
        bestHeight_ = std::numeric_limits<std::int32_t>::min();
        if (std::filesystem::exists(BestFile(), ec)) {
            try {
                bestHeight_ = OpenRunFile(BestFile()).heightReached;
            } catch (const RunFileError&) {
                // A best from another version, or damaged: the next run takes its place.
            }
        }
    }
    // A tie keeps the older best.
    if (run.heightReached <= *bestHeight_) return;
    if (!WriteWholeFile(BestFile(), bytes, &why)) {
        Debug::LogError("best run not kept: " + why);
        return;
    }
    // Set only after the write succeeded, so a failed write leaves the old height to beat.
    bestHeight_ = run.heightReached;
}

RunFile OpenRunFile(const std::filesystem::path& file) {
    WholeFileRead read = ReadWholeFile(file, kMaxRunFileBytes);
    if (!read.error.empty()) throw RunFileError(read.error);
    try {
        return DecodeRunFile(read.bytes);
    } catch (const RunFileError& e) {
        // Decoding knows only the field at fault, so the path is put in front here.
        throw RunFileError(file.string() + ": " + e.what());
    }
}

}  // namespace qw::replay
