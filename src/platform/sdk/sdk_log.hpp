#pragma once
// Where the game-services providers report their own trouble. One place to point at the engine's
// debug log once it exists.
#include <string_view>

namespace qw {

void LogSdkError(std::string_view message);

}  // namespace qw
