#pragma once
// A number as messages show it: six significant digits, as "%g" writes it (1e+07, 0.25, -3).
// Without streams, whose locale machinery the browser build would otherwise carry whole.
#include <string>

namespace qw {

std::string NumberText(double value);

}  // namespace qw
