#pragma once

namespace qw {

// The kind of machine the game runs on, as far as what it may open and show depends on it.
enum class PlatformKind { IPhone, Android, Other };

}  // namespace qw
