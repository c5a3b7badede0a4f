#pragma once
#include <string>

namespace qw {

// The name of the user running the game: $USER, else the account's login name, else "Player".
std::string DesktopUserName();

}  // namespace qw
