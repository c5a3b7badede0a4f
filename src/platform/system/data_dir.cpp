#include "platform/system/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qw {

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "quarnwick";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "quarnwick";
    return std::filesystem::path("quarnwick-data");
}

}  // namespace qw
