#include "replay/play_assets_hash.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/cache_file.hpp"

namespace qw::replay {

namespace {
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
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            h = CacheFile::Hash(h, std::filesystem::relative(file, dir, ec).generic_string());
            h = CacheFile::Hash(h, folder);
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            h = CacheFile::Hash(h, bytes);
        }
    }
    return h;
}

}  // namespace qw::replay
