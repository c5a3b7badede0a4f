#pragma once
// A whole text as a float, as std::from_chars reads it (no blanks, no '+', no hex), for the
// libraries that have no floating-point from_chars yet.
#include <optional>
#include <string_view>

namespace qw {

std::optional<float> ParseFloat(std::string_view text);

}  // namespace qw
