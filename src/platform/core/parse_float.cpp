#include "platform/core/parse_float.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace qw {

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);  // strtof wants a terminated string; the game never changes the C locale
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace qw
