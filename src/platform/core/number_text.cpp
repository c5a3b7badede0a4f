#include "platform/core/number_text.hpp"

#include <cstdio>

namespace qw {

std::string NumberText(double value) {
    char text[32];  // "%g" of any double, sign and exponent included, takes at most 13
    const int n = std::snprintf(text, sizeof text, "%g", value);
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace qw
