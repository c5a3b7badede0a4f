#pragma once
#include <cstdint>
#include <filesystem>

namespace qw::replay {

// FNV-1a over the asset files that play depends on (config, scenes, prefabs: not sounds or
// pictures), by relative path in byte order, each path and its bytes. Folders missing from root
// are taken from fallback, as the game reads them.
std::uint64_t HashPlayAssets(const std::filesystem::path& root, const std::filesystem::path& fallback);

}  // namespace qw::replay
