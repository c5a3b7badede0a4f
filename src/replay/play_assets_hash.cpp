/*
 * Folds the files of the play folders into one 64-bit number, chaining path, folder name and
 * content. Each folder is looked up by itself, so one may come from root and another from
 * fallback.
 */
#include "replay/play_assets_hash.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/cache_file.hpp"
#include "platform/system/file_access.hpp"

namespace qw::replay {

namespace {
// The order counts: the hash is chained, so swapping folders changes the result.
constexpr const char* kPlayFolders[] = {"config", "scenes", "prefabs"};
}

std::uint64_t HashPlayAssets(const std::filesystem::path& root, const std::filesystem::path& fallback) {
    std::uint64_t h = CacheFile::kHashStart;
    std::error_code ec;
    for (const char* folder : kPlayFolders) {
        std::filesystem::path dir = root / folder;
        if (!std::filesystem::is_directory(dir, ec) && !fallback.empty()) dir = fallback / folder;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        // Directory iteration has no fixed order; sorting makes equal trees hash alike.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // Relative and with forward slashes, so the place of the folder does not matter.
            h = CacheFile::Hash(h, std::filesystem::relative(file, dir, ec).generic_string());
            h = CacheFile::Hash(h, folder);
            // Read as every file of the game is; one that cannot be read counts by what is wrong.
            const FileRead read = ReadRegularFile(file);
            h = CacheFile::Hash(h, read.ok() ? read.bytes : read.error);
        }
    }
    return h;
}

}  // namespace qw::replay
