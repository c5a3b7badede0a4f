#include "platform/system/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qw {

namespace {

// HOME, else the password database's; null when neither names a folder.
const char* HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    return home != nullptr && home[0] != '\0' ? home : nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "quarnwick";
    if (const char* home = HomeDirectory())
        return std::filesystem::path(home) / ".local" / "share" / "quarnwick";
    return std::filesystem::path("quarnwick-data");
}

std::filesystem::path CacheDirectory(const std::filesystem::path& givenDataDir) {
#ifdef __EMSCRIPTEN__
    // The browser's files outside the synced data folder live in memory and die with the page: a
    // cache there would cost memory and save nothing.
    (void)givenDataDir;
    return {};
#else
    if (const char* given = std::getenv("QUARNWICK_CACHE_DIR")) return std::filesystem::path(given);
    if (!givenDataDir.empty()) return givenDataDir / "cache";
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "quarnwick";
    if (const char* home = HomeDirectory()) return std::filesystem::path(home) / ".cache" / "quarnwick";
    return {};
#endif
}

}  // namespace qw
