#pragma once
// Where the game's asset folder is: --assets, then $QUARNWICK_ASSETS, then the installed layout
// next to the binary, and last the source tree when a developer runs the binary where it was built.
#include <filesystem>
#include <optional>
#include <string>

namespace qw::app {

struct AssetPlaces {
    std::filesystem::path flag;              // --assets, empty when not given
    std::optional<std::string> environment;  // $QUARNWICK_ASSETS, when set
    std::filesystem::path exeDir;            // the running binary's folder, empty when unknown
    std::filesystem::path sourceAssets;      // the source tree's assets; empty in packaged builds
};

struct AssetFolders {
    std::filesystem::path root;
    // What a folder named by --assets or the environment does not bring comes from the game's own.
    std::filesystem::path fallback;
};

// Throws ConfigError with one line naming every place looked in.
AssetFolders FindAssets(const AssetPlaces& places);

// The places of this process: its binary, its environment and how it was built.
AssetPlaces AssetPlacesOf(const std::filesystem::path& flag);

}  // namespace qw::app
