/*
 * Builds an ordered list of the folders that may hold the assets and settles on the first one that
 * exists on disk. AssetPlacesOf gathers the inputs from the process, Candidates puts them in
 * order, and FindAssets walks the list. The search itself depends only on the AssetPlaces it is
 * given and on the file system. When no folder fits, the entries tried so far become the error
 * text.
 */
#include "app/asset_search.hpp"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/assets/config_error.hpp"

namespace qw::app {

namespace fs = std::filesystem;

namespace {

struct Place {
    fs::path dir;
    const char* source;  // shown after the folder in the error; nullptr for the installed layout
    bool explicitlyNamed;
};

// An empty path, or a variable set to an empty string, counts as not given and adds no entry.
std::vector<Place> Candidates(const AssetPlaces& p) {
    std::vector<Place> places;
    if (!p.flag.empty()) places.push_back({p.flag, "--assets", true});
    if (p.environment && !p.environment->empty())
        places.push_back({fs::path(*p.environment), "QUARNWICK_ASSETS", true});
    if (!p.exeDir.empty()) {
        places.push_back({(p.exeDir / QW_DATA_FROM_BIN).lexically_normal(), nullptr, false});
        places.push_back({(p.exeDir / "assets").lexically_normal(), nullptr, false});
    }
    if (!p.sourceAssets.empty()) places.push_back({p.sourceAssets, "source tree", false});
    return places;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing, so
// the search can go on.
bool IsFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

std::string Describe(const std::vector<Place>& places, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += places[i].dir.string();
        if (places[i].source) {
            text += " (";
            text += places[i].source;
            text += ')';
        }
    }
    return text;
}

}  // namespace

AssetFolders FindAssets(const AssetPlaces& places) {
    const auto candidates = Candidates(places);
    std::size_t looked = 0;
    while (looked < candidates.size()) {
        // looked is already one past c here, so the fallback scan starts at the next candidate and
        // the error text includes c.
        const Place& c = candidates[looked++];
        if (IsFolder(c.dir)) {
            AssetFolders found{c.dir, {}};
            // Only a named folder gets a fallback. With both --assets and the variable set, the
            // variable's folder is passed over as well, because it is explicitly named too.
            for (std::size_t j = looked; c.explicitlyNamed && j < candidates.size(); ++j)
                if (!candidates[j].explicitlyNamed && IsFolder(candidates[j].dir)) {
                    found.fallback = candidates[j].dir;
                    break;
                }
            return found;
        }
        // A folder the player named is the one meant: another one would hide the mistake.
        if (c.explicitlyNamed) break;
    }
    if (looked == 0) throw ConfigError("no asset folder found: the binary's own folder is unknown");
    throw ConfigError("no asset folder found; looked in " + Describe(candidates, looked));
}

AssetPlaces AssetPlacesOf(const fs::path& flag) {
    AssetPlaces places;
    places.flag = flag;
    if (const char* env = std::getenv("QUARNWICK_ASSETS")) places.environment = env;
    // SDL allocates this string, so SDL_free has to release it. The path ends in a separator,
    // which parent_path strips: "/opt/game/bin/" becomes "/opt/game/bin".
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (base) places.exeDir = fs::path(base.get()).parent_path();
#if defined(QW_SOURCE_DIR) && defined(QW_BUILD_DIR)
    // Only the binary in its own build folder: an installed or copied one never reaches back.
    std::error_code ec;
    if (!places.exeDir.empty() && fs::equivalent(places.exeDir, QW_BUILD_DIR, ec))
        places.sourceAssets = fs::path(QW_SOURCE_DIR) / "assets";
#endif
    return places;
}

}  // namespace qw::app
