/*
 * Finds a name for the local player, treating an empty value like a missing one, so the result is
 * never empty.
 */
#include "platform/sdk/desktop_user.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace qw {

std::string DesktopUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    return "Player";
}

}  // namespace qw
