#pragma once
// Where the game keeps its files (preferences, local game services, analytics) unless --data-dir says
// otherwise.
#include <filesystem>

namespace qw {

// $XDG_DATA_HOME/quarnwick when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/quarnwick
// (HOME from the password database when unset), else ./quarnwick-data. Nothing is created.
std::filesystem::path DefaultDataDirectory();

// Where the game keeps files it can always make again (rendered sounds and sprites). $QUARNWICK_CACHE_DIR
// when set (set empty: keep none); else, for a run given its own data folder, a "cache" folder inside it, so
// a test or a bench run leaves the player's home alone; else $XDG_CACHE_HOME/quarnwick when that is an
// absolute path, else $HOME/.cache/quarnwick; else none (empty), as always in the browser build. Nothing is
// created.
std::filesystem::path CacheDirectory(const std::filesystem::path& givenDataDir);

}  // namespace qw
