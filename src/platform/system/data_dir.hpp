#pragma once
// Where the game keeps its files (preferences, local game services, analytics) unless --data-dir says
// otherwise.
#include <filesystem>

namespace qw {

// $XDG_DATA_HOME/quarnwick when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/quarnwick
// (HOME from the password database when unset), else ./quarnwick-data. Nothing is created.
std::filesystem::path DefaultDataDirectory();

}  // namespace qw
