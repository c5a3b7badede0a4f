#pragma once
// Where the game-services providers report their own trouble: the engine's debug log.
#include <string_view>

namespace qw {

void LogSdkError(std::string_view message);

}  // namespace qw
