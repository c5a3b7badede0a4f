#pragma once
// What the benchmarks that play the game share: a scratch data folder and the options of a
// headless autoplay session on the game's own assets.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.hpp"

namespace qw::bench {

// A fresh folder under the temporary directory, or the temporary directory itself if none can be made.
inline std::filesystem::path ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qw_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
    return pattern;
}

inline app::Options AutoplayOptions(const std::filesystem::path& dataDir) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dataDir;
    o.assets = QW_ASSETS;
    return o;
}

}  // namespace qw::bench
